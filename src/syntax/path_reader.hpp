// Path data ("d") and point lists ("points"), read into the document's
// shared path storage.
#pragma once

#include "render/path_storage.hpp"

namespace dorlin {

// Splits path text into command letters and numbers.
class path_tokenizer {
public:
    void init(const char* text);
    // Reads one token; false at the end of the text. Raises
    // agg::svg::exception on a character that belongs to no class.
    bool next();
    // The next number, which must belong to `command`.
    double parse_path(char command);

    double last_number() const { return last_number_; }
    char last_command() const { return last_command_; }

private:
    const char* position_ = nullptr;
    double last_number_ = 0.0;
    char last_command_ = 0;
};

// Each appends one new path to the storage and returns its path id.
unsigned parse_d(path_tokenizer& tokenizer, path_storage& storage, const char* text);
unsigned parse_points(path_tokenizer& tokenizer, path_storage& storage, const char* text, bool close);

} // namespace dorlin
