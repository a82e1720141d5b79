// Identifies each sound effect; boards and the audio manager look sounds up by it.
#pragma once

enum class SoundId {
    Click = 0,
    Landing = 1,
    Merging = 2,
    Destroying = 3,
    Matching = 4,
    Voice_Great = 5,
    Voice_Good = 6,
    Voice_Excellent = 7,
    Error = 8,
    CollectDiamon = 9,
    NewHighScore = 10,
    PopupOpen = 11,
    MoveBack = 12,
    OutOfMove = 13,
    Appear = 14,
    Bomb = 15,
};

// One more than the highest value above, so it must grow with the enumeration; it sizes the name
// table and bounds the lookup.
inline constexpr int kSoundIdCount = 16;

inline const char* SoundIdName(SoundId id) {
    // Indexed by the enumeration value, so the order must match: 9 gives "CollectDiamon", while 16
    // or -1 gives "Unknown".
    static constexpr const char* kNames[kSoundIdCount] = {
        "Click",      "Landing",         "Merging", "Destroying",    "Matching",     "Voice_Great",
        "Voice_Good", "Voice_Excellent", "Error",   "CollectDiamon", "NewHighScore", "PopupOpen",
        "MoveBack",   "OutOfMove",       "Appear",  "Bomb"};
    int i = static_cast<int>(id);
    return i >= 0 && i < kSoundIdCount ? kNames[i] : "Unknown";
}
