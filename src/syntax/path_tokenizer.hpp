// Splits path data and point lists into tokens: a command letter, a number,
// or a command letter with the number that follows it.
#pragma once

namespace dorlin {

class path_tokenizer {
public:
    void init(const char* text);
    // Reads one token; false at the end of the text. Raises
    // document_error on a character that is neither a separator, a
    // command letter nor part of a number.
    bool next();
    // The next number, which must belong to `command`: raises
    // document_error at the end of the text or when another command
    // letter comes first. After the second number of a move-to, further
    // pairs are line-tos.
    double parse_path(char command);
    // An arc flag of `command`: a 0 or 1 is the flag by itself, since flags
    // are single digits that compact data runs into the numbers around them
    // ("a1 1 0 011 1", "0 01.699-.731"); anything else is read as by
    // parse_path.
    double parse_flag(char command);

    double last_number() const { return last_number_; }
    char last_command() const { return last_command_; }

private:
    const char* position_ = nullptr;
    double last_number_ = 0.0;
    char last_command_ = 0;
};

} // namespace dorlin
