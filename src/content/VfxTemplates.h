// The board destroy effects, registered under "VFXs/DestroyVFX" (square cells) and
// "VFXs/DestroyVFX_Hex" (hexagonal cells).
#pragma once

namespace VfxTemplates {
constexpr const char* kDestroy = "VFXs/DestroyVFX";
constexpr const char* kDestroyHex = "VFXs/DestroyVFX_Hex";
void Register();
}  // namespace VfxTemplates
