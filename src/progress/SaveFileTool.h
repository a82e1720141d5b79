// Command-line helpers for looking into and writing progress files (data.dat or its backup).
#pragma once
#include <iosfwd>
#include <string>

// Prints the JSON inside a progress file; 2 with a message when it is not one, else 0.
int DecodeSaveCommand(const std::string& file, std::ostream& out, std::ostream& err);
// Scrambles the progress JSON read from `in` into `file`; 2 with a message on bad input, else 0.
int EncodeSaveCommand(const std::string& file, std::istream& in, std::ostream& err);
