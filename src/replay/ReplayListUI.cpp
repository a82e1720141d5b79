/*
 * Shows one game's kept rounds in a popup and hands the chosen one on to be watched or exported.
 * Open sets the game and the first page, then Refresh fills the rows. Nothing is cached between
 * calls: Turn, Refresh, Watch and Share each ask ReplayStore again, and an entry is found as page
 * times kRowsPerPage plus row. Watching goes through a single pending slot, filled by
 * ReplayRequests::Watch and emptied by TakePending, so the list never touches the viewer itself.
 */
#include "replay/ReplayListUI.h"

#include <ctime>
#include <filesystem>

#include "engine/DataFolder.h"
#include "engine/Platform.h"
#include "engine/SaveWriter.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"
#include "shell/GameRegistry.h"

namespace {
// Built on first use, so the slot does not depend on the start-up order of other globals. It holds
// one replay: a second Watch before TakePending replaces the first.
std::optional<std::string>& Pending() {
    static std::optional<std::string> pending;
    return pending;
}

// Local time without the year, such as "05 Mar 14:07"; empty when the time cannot be converted.
std::string When(int64_t seconds) {
    const std::time_t t = std::time_t(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return "";
    char text[32];
    std::strftime(text, sizeof text, "%d %b %H:%M", &tm);
    return text;
}
}  // namespace

void ReplayRequests::Watch(std::string bytes) {
    Pending() = std::move(bytes);
}

std::optional<std::string> ReplayRequests::TakePending() {
    // The exchange hands the bytes out and empties the slot in one step, so a request is served
    // once.
    return std::exchange(Pending(), std::nullopt);
}

void OpenReplayList(GameName game) {
    const GameRow* row = GameRegistry::Find(game);
    if (ReplayListUI* list = ReplayListUI::Instance(); list && row) list->Open(row->id, row->title);
}

void ReplayListButton::Awake() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    // The handler copies the name and so does not reach back into this component.
    const GameName name = game;
    connection_ = button->onClick.Subscribe([name] { OpenReplayList(name); });
}

void ReplayListUI::Awake() {
    PopupUI::Awake();
    // The first popup to wake stays the shared one. OnDestroy clears the pointer only for its
    // owner, so a spare copy going away leaves the list reachable.
    if (!instance_) instance_ = this;
    Ref<ReplayListUI> self(this);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].watch)
            connections_.Add(rows[i].watch->onClick.Subscribe([self, i] {
                if (self) self->Watch(i);
            }));
        if (rows[i].share)
            connections_.Add(rows[i].share->onClick.Subscribe([self, i] {
                if (self) self->Share(i);
            }));
    }
    auto turn = [&](const Ref<Button>& b, int pages) {
        if (b)
            connections_.Add(b->onClick.Subscribe([self, pages] {
                if (self) self->Turn(pages);
            }));
    };
    turn(newerButton, -1);
    turn(olderButton, 1);
    if (closeButton)
        connections_.Add(closeButton->onClick.Subscribe([self] {
            if (self) self->OnBack();
        }));
}

void ReplayListUI::OnDestroy() {
    PopupUI::OnDestroy();
    if (instance_.Get() == this) instance_.Reset();
}

void ReplayListUI::Open(const std::string& id, const std::string& title) {
    gameId_ = id;
    page_ = 0;
    if (titleText) titleText->text = title + " replays";
    // Refresh writes the note only for an empty list, so the last share message has to be cleared
    // here.
    if (noteText) noteText->text = "";
    Show(nullptr, true);
    Refresh();
}

void ReplayListUI::Turn(int pages) {
    const size_t count = ReplayStore::Instance().Of(gameId_).size();
    // Zero-based last page: 11 entries give (11 - 1) / 5 = 2, and 10 give 1. An empty list is
    // taken apart because count - 1 would wrap around. Only the sign of `pages` counts below: a
    // call moves one page at most.
    const size_t last = count ? (count - 1) / kRowsPerPage : 0;
    if (pages < 0 && page_ > 0) --page_;
    if (pages > 0 && page_ < last) ++page_;
    Refresh();
}

void ReplayListUI::Refresh() {
    const std::vector<ReplayStore::Entry> entries = ReplayStore::Instance().Of(gameId_);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row 2 of page 1 shows entry 1 * 5 + 2 = 7, the eighth newest. Rows past the end are
        // switched off, not left with old text.
        const size_t at = page_ * kRowsPerPage + i;
        Row& row = rows[i];
        if (!row.root) continue;
        row.root->SetActive(at < entries.size());
        if (at >= entries.size() || !row.label) continue;
        const ReplayStore::Entry& e = entries[at];
        // Only the count of moves needs decoding; a round that does not decode is still listed,
        // with 0 moves.
        const auto replay = Replay::Decode(e.bytes, nullptr);
        const size_t moves = replay ? replay->inputs.size() : 0;
        row.label->text = std::string(e.best ? "Best  " : "") + std::to_string(e.score) + " points, " +
                          std::to_string(moves) + " moves\n" + When(e.endedAt);
    }
    if (noteText && entries.empty()) noteText->text = "No round is kept yet: play one to its end.";
    // Pages turn only where there is more than one.
    const bool paged = entries.size() > kRowsPerPage;
    if (newerButton) {
        newerButton->gameObject()->SetActive(paged);
        newerButton->interactable = page_ > 0;
    }
    if (olderButton) {
        olderButton->gameObject()->SetActive(paged);
        olderButton->interactable = (page_ + 1) * kRowsPerPage < entries.size();
    }
}

void ReplayListUI::Watch(size_t row) {
    const std::vector<ReplayStore::Entry> entries = ReplayStore::Instance().Of(gameId_);
    const size_t at = page_ * kRowsPerPage + row;
    // A row with no entry behind it is ignored, as the store is read anew and not taken from what
    // was drawn.
    if (at >= entries.size()) return;
    Hide(nullptr, false);
    ReplayRequests::Watch(entries[at].bytes);
}

void ReplayListUI::Share(size_t row) {
    const std::vector<ReplayStore::Entry> entries = ReplayStore::Instance().Of(gameId_);
    const size_t at = page_ * kRowsPerPage + row;
    const GameRow* game = GameRegistry::Find(gameId_);
    if (at >= entries.size() || !game) return;
    const ReplayStore::Entry& e = entries[at];
    // An empty page address means there is no page to link to, and the round goes to a file
    // instead.
    const std::string page = Platform::Current().PageAddress();
    if (!page.empty()) {
        // The whole round rides in the fragment, which never reaches a server.
        const bool opened =
            Platform::Current().OpenWebAddress(page + "#replay=" + Replay::ToLinkText(e.bytes));
        if (noteText) noteText->text = opened ? "The link opened in a new tab: send its address." : "";
        return;
    }
    // Named from the registry's id and numbers only: nothing of the file itself makes the path.
    const std::string folder = DataFolder::File("Replays");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The game, end time and score make the name, as in "<id>-1700000000-4200.brxr", so sharing
    // the same round again leads to the same path.
    const std::string path =
        (std::filesystem::path(folder) /
         (std::string(game->id) + "-" + std::to_string(e.endedAt) + "-" + std::to_string(e.score) + ".brxr"))
            .string();
    SaveWriter::Job job;
    job.path = path;
    job.bytes = e.bytes;
    SaveWriter::Submit({std::move(job)});
    if (noteText) noteText->text = "Saved as " + path;
}
