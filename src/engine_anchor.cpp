// Keeps the engine library non-empty while subsystems are still arriving.
namespace dorlin { int engine_anchor = 0; }
