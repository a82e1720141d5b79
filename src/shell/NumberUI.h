// An animated number display: counts up or down to a new value in about `duration` seconds, in
// steps of 1/countFPS seconds, with a prefix and a number format ("N0": thousands separators).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Text.h"

class NumberUI : public Component {
    COMPONENT(NumberUI)
  public:
    using Action = std::function<void()>;

    Ref<Text> numberText;
    int countFPS = 30;
    float duration = 1;
    std::string numberFormat = "N0";
    std::string frontSign;
    bool useAnimation = false;

    int Value() const { return _value; }
    void Awake() override;
    void OnDisable() override;
    void SetValue(int value, Action onCompleted = nullptr);
    // "N0" (or "N") groups thousands with commas; any other format shows plain digits.
    static std::string Format(int64_t value, const std::string& format);

  protected:
    void ShowNumber(int64_t value);

  private:
    Routine Count(int start, int target, Action onCompleted);
    int _value = 0;
    Coroutine countingRoutine;
};
