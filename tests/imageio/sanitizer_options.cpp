// Debian's OpenImageIO 2.4 deletes the texture system it made through a
// pointer to a base of another size (TextureSystem::destroy), which
// AddressSanitizer reports as a type mismatch inside the library; the check
// stays on for everything else, and options given in ASAN_OPTIONS still
// override these defaults.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
