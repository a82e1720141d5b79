#include "engine/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/Log.h"

extern const unsigned char kEmbeddedFont[];
extern const std::size_t kEmbeddedFontSize;

namespace {
constexpr uint64_t kKeepFrames = 120;  // about two seconds
constexpr int kMaxPixelSize = 512;     // keeps a runaway scale from allocating huge masks

int ClampSize(int px) {
    return std::clamp(px, 1, kMaxPixelSize);
}

std::string Key(const std::string& text, int px) {
    std::string key(sizeof px, '\0');
    std::memcpy(key.data(), &px, sizeof px);
    return key + text;
}

TextMask ToMask(SDL_Surface* rendered) {
    TextMask m;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return m;
    m.w = s->w, m.h = s->h;
    m.alpha.resize(size_t(m.w) * m.h);
    SDL_LockSurface(s);
    for (int y = 0; y < m.h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < m.w; ++x) m.alpha[size_t(y) * m.w + x] = uint8_t(row[x] >> 24);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return m;
}
}  // namespace

struct Font::Impl {
    struct Sized {
        TTF_Font* font = nullptr;
        uint64_t used = 0;
    };
    struct Line {
        TextMask mask;
        uint64_t used = 0;
    };
    bool ready = false;
    uint64_t frame = 0;
    std::unordered_map<int, Sized> fonts;
    std::unordered_map<std::string, Line> lines;
    TextMask empty;

    TTF_Font* At(int px) {
        if (!ready) return nullptr;
        Sized& s = fonts[px];
        s.used = frame;
        if (s.font) return s.font;
        SDL_RWops* rw = SDL_RWFromConstMem(kEmbeddedFont, int(kEmbeddedFontSize));
        TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
        if (!font) {
            Log::Error(std::string("cannot open the bundled font: ") + TTF_GetError());
            fonts.erase(px);
            return nullptr;
        }
        return s.font = font;
    }
};

Font& Font::Default() {
    static Font font;
    return font;
}

Font::Font() : impl_(std::make_unique<Impl>()) {
    impl_->ready = TTF_Init() == 0;  // counted, so a second owner of SDL_ttf is unaffected
    if (!impl_->ready) Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

Font::~Font() {
    for (auto& [px, s] : impl_->fonts) TTF_CloseFont(s.font);
    if (impl_->ready) TTF_Quit();
}

const TextMask& Font::RenderLine(const std::string& utf8, int pixelSize) {
    if (utf8.empty()) return impl_->empty;
    int px = ClampSize(pixelSize);
    auto [it, added] = impl_->lines.try_emplace(Key(utf8, px));
    it->second.used = impl_->frame;
    if (!added) return it->second.mask;
    TTF_Font* font = impl_->At(px);
    if (!font) return it->second.mask;
    // A failed line stays cached as an empty mask, so it is reported once and not retried every frame.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::Warning(std::string("cannot render text: ") + TTF_GetError());
        return it->second.mask;
    }
    it->second.mask = ToMask(s);
    SDL_FreeSurface(s);
    return it->second.mask;
}

Vec2 Font::MeasureLine(const std::string& utf8, int pixelSize) {
    int px = ClampSize(pixelSize);
    TTF_Font* font = impl_->At(px);
    if (!font) return {0, 0};
    int w = 0, h = TTF_FontHeight(font);
    if (!utf8.empty() && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0)
        return {0, float(TTF_FontHeight(font))};
    return {float(w), float(h)};
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* font = impl_->At(ClampSize(pixelSize));
    return font ? TTF_FontHeight(font) : 0;
}

size_t Font::CachedLineCount() const {
    return impl_->lines.size();
}

void Font::EndFrame() {
    Impl& im = *impl_;
    ++im.frame;
    std::erase_if(im.lines, [&](const auto& kv) { return im.frame - kv.second.used > kKeepFrames; });
    for (auto it = im.fonts.begin(); it != im.fonts.end();) {
        if (im.frame - it->second.used <= kKeepFrames) {
            ++it;
            continue;
        }
        TTF_CloseFont(it->second.font);
        it = im.fonts.erase(it);
    }
}
