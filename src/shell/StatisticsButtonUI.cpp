/*
 * Turns a game name into its registry row and passes the row's id, title and highest piece to the
 * statistics panel.
 */
#include "shell/StatisticsButtonUI.h"

#include "history/StatisticsPanelUI.h"
#include "shell/GameRegistry.h"

void StatisticsButtonUI::OnClick() {
    Open(gameName);
}

bool StatisticsButtonUI::Open(GameName game) {
    StatisticsPanelUI* panel = StatisticsPanelUI::Instance();
    const GameRow* row = GameRegistry::Find(game);
    if (!panel || !row) return false;
    // A row may have a null highestPiece; the panel then gets an empty string.
    panel->Open({row->id, row->title, row->highestPiece ? row->highestPiece : ""});
    return true;
}
