/*
 * Converts a progress file to readable JSON and back, using the game's own scrambling and the
 * current PlayerProgress::useEncryption. Each direction checks its input with
 * SaveFileDaveHandler::Decode before it puts anything out.
 */
#include "progress/SaveFileTool.h"

#include <cctype>
#include <istream>
#include <iterator>
#include <ostream>

#include "engine/AtomicFile.h"
#include "progress/PlayerProgress.h"
#include "progress/SaveFileDaveHandler.h"

int DecodeSaveCommand(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string error;
    auto bytes = ReadWholeFile(file, &error, SaveFileDaveHandler::kMaxFileBytes);
    if (!bytes) {
        err << "brixora: " << error << "\n";
        return 2;
    }
    // The decoded record is only a check and is dropped. What gets printed is the file's own text,
    // so its layout and extra fields are not rewritten.
    if (!SaveFileDaveHandler::Decode(*bytes, PlayerProgress::useEncryption, &error)) {
        err << "brixora: '" << file << "' is not a valid progress file: " << error << "\n";
        return 2;
    }
    std::string text = PlayerProgress::useEncryption ? SaveFileDaveHandler::EncryptDecrypt(*bytes) : *bytes;
    out << text;
    if (text.empty() || text.back() != '\n') out << "\n";
    return 0;
}

// The text is scrambled as given less its trailing white space (the game writes none), so
// encoding what DecodeSaveCommand printed gives back the same file.
int EncodeSaveCommand(const std::string& file, std::istream& in, std::ostream& err) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::string error;
    // The input is plain JSON, hence false. Checking before the write means a bad record leaves an
    // existing file alone.
    if (!SaveFileDaveHandler::Decode(text, false, &error)) {
        err << "brixora: the input is not a valid progress record: " << error << "\n";
        return 2;
    }
    // The scrambling is its own inverse, so the call that decodes also encodes.
    if (PlayerProgress::useEncryption) text = SaveFileDaveHandler::EncryptDecrypt(text);
    if (!WriteFileAtomic(file, text, &error)) {
        err << "brixora: cannot write '" << file << "': " << error << "\n";
        return 2;
    }
    return 0;
}
