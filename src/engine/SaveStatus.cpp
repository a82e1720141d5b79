/*
 * Boils the results of single saves down to one state: saving works or it fails. Listen passes the
 * writer's events to Report, which keeps the set of failing paths and raises Changed only when
 * that set stops or starts being empty. Notify uses the same event for other news and leaves the
 * set alone.
 */
#include "engine/SaveStatus.h"

#include <cerrno>
#include <set>

#include "engine/Log.h"
#include "engine/SaveWriter.h"

namespace SaveStatus {
namespace {
std::set<std::string>& FailingFiles() {
    static std::set<std::string> files;
    return files;
}
std::string& Message() {
    static std::string message;
    return message;
}
}  // namespace

// Recovery does not clear the text, so it describes the present only while IsFailing is true.
const std::string& FailingMessage() {
    return Message();
}

Event<const Change&>& Changed() {
    static Event<const Change&> e;
    return e;
}

bool IsFailing() {
    return !FailingFiles().empty();
}

std::string FailureMessage(int errorCode) {
    const char* why = "the data folder cannot be written";
    switch (errorCode) {
        case ENOSPC:
        case EDQUOT:
            why = "the disk is full";
            break;
        case EROFS:
        case EACCES:
        case EPERM:
            why = "the data folder is read-only";
            break;
        case EFBIG:
            why = "the saved game has grown too large";
            break;
        default:
            break;
    }
    return std::string("Progress cannot be saved: ") + why;
}

std::string& NoticeText() {
    static std::string text;
    return text;
}

const std::string& Notice() {
    return NoticeText();
}

void Notify(const std::string& message) {
    NoticeText() = message;
    Log::Warning(message);
    // Carries the current state along, so a notice during failing saves does not look like a
    // recovery.
    Changed().Invoke({!IsFailing(), message});
}

void Report(const std::string& path, bool written, int errorCode, const std::string& detail) {
    std::set<std::string>& failing = FailingFiles();
    const bool wasFailing = !failing.empty();
    if (written) {
        // With files a and b failing, a good save of a stays silent and the one of b raises the
        // event; a file that was not failing changes nothing.
        if (failing.erase(path) == 0 || !failing.empty()) return;
        Log::Info(kSavingAgain);
        Changed().Invoke({true, kSavingAgain});
        return;
    }
    failing.insert(path);
    // Further failing files join the set silently, so the message keeps the reason of the first.
    if (wasFailing) return;
    Message() = FailureMessage(errorCode);
    Log::Warning(Message() + " (" + detail + ")");
    Changed().Invoke({false, Message()});
}

void Listen() {
    // Static connections are made on the first call only, so calling again does not report results
    // twice.
    static Connection failed = SaveWriter::Failed().Subscribe(
        [](const SaveWriter::Failure& f) { Report(f.path, false, f.code, f.error); });
    static Connection written =
        SaveWriter::Written().Subscribe([](const std::string& path) { Report(path, true, 0, ""); });
}

void Reset() {
    FailingFiles().clear();
    Message().clear();
    NoticeText().clear();
}
}  // namespace SaveStatus
