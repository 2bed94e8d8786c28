/*
 * Feeds a file to expat in chunks until its element handlers settle the answer. The handlers share
 * one claim_state through expat's user data: on_start counts the depth up and can claim, on_end
 * counts it down and refuses once the root closes. The first decision stops the parser and ends
 * the read loop.
 */
#include "imageio/document_kind.hpp"

#include "base/regular_file.hpp"

#include <expat.h>

#include <cstring>
#include <memory>

namespace dorlin::imageio {
namespace {

struct claim_state {
    XML_Parser parser;
    int depth = 0;
    bool decided = false;
    bool claimed = false;
};

void decide(claim_state& s, bool claimed)
{
    s.decided = true;
    s.claimed = claimed;
    XML_StopParser(s.parser, XML_FALSE);
}

void XMLCALL on_start(void* data, const char* name, const char**)
{
    auto& s = *static_cast<claim_state*>(data);
    if (s.decided) return;
    // The depth before the increment is 0 only for the root, so a tex:src root is not claimed.
    if (s.depth++ == 0) {
        if (std::strcmp(name, "svg") == 0) decide(s, true);
        return;
    }
    if (std::strcmp(name, "tex:src") == 0) decide(s, true);
}

void XMLCALL on_end(void* data, const char*)
{
    // For an empty root such as <svg/>, expat still reports the end after the stop; decided keeps
    // the claim.
    auto& s = *static_cast<claim_state*>(data);
    // The root closed without a tex:src inside it.
    if (--s.depth == 0 && !s.decided) decide(s, false);
}

struct parser_release {
    void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};

} // namespace

bool is_texture_document(const char* path)
{
    regular_file file(path);
    if (!file.is_open()) return false;
    std::unique_ptr<XML_ParserStruct, parser_release> parser(XML_ParserCreate(nullptr));
    if (!parser) return false;
    claim_state state{parser.get()};
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), on_start, on_end);

    constexpr std::size_t chunk_size = 16384;
    char chunk[chunk_size];
    for (std::size_t read = 0; read < claim_read_limit && !state.decided;) {
        const std::size_t got = file.read(chunk, chunk_size);
        read += got;
        const bool last = got < chunk_size;
        if (XML_Parse(parser.get(), chunk, int(got), last ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR) break;
        if (last) break;
    }
    // Malformed text or the read limit leaves decided false, which counts as not claimed.
    return state.decided && state.claimed;
}

} // namespace dorlin::imageio
