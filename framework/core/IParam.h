#pragma once
// One plug-in parameter: range, step, default, display texts and the current value.
//
// Lifecycle: the framework default-constructs every parameter (no type,
// range 0..1, step 1, default 0); the plug-in's constructor then defines it
// once with InitBool / InitInt / InitDouble and attaches display texts. After
// construction only the value changes. The value is a std::atomic<double>
// read and written whole, so any thread may call Value(), Set() and the
// normalised forms; names, ranges and display texts are read-only by then.

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace iplug {

class IParam final
{
public:
  enum EParamType { kTypeNone, kTypeBool, kTypeInt, kTypeEnum, kTypeDouble };

  enum EFlags
  {
    kFlagsNone = 0,
    kFlagCannotAutomate = 0x1,
    kFlagStepped = 0x2,
    kFlagNegateDisplay = 0x4,
    kFlagSignDisplay = 0x8,
    kFlagMeta = 0x10,
  };

  // The only shape the product uses: normalised value proportional to the value.
  struct ShapeLinear
  {
  };

  IParam() = default;
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;
  IParam(IParam&&) = delete;
  IParam& operator=(IParam&&) = delete;

  // Stepped 0/1 parameter with display texts offText and onText.
  void InitBool(const char* name, bool defaultValue, const char* label = "", int flags = 0,
                const char* group = "", const char* offText = "off", const char* onText = "on");
  // Integer type, stepped, step 1, linear shape.
  void InitInt(const char* name, int defaultValue, int minVal, int maxVal, const char* label = "",
               int flags = 0, const char* group = "");
  // Double type, not stepped unless flags say so; step sets the displayed decimals.
  void InitDouble(const char* name, double defaultValue, double minVal, double maxVal, double step,
                  const char* label = "", int flags = 0, const char* group = "",
                  const ShapeLinear& shape = ShapeLinear());

  // Attaches one display text shown while the value equals value exactly.
  void SetDisplayText(double value, const char* text);

  // Value in the parameter's own units. Set snaps stepped parameters to the
  // nearest step (halves away from zero) and clamps into range; a NaN is ignored.
  double Value() const noexcept { return mValue.load(std::memory_order_relaxed); }
  bool Bool() const noexcept { return Value() >= 0.5; }
  int Int() const noexcept { return static_cast<int>(Value()); }
  void Set(double value) noexcept;
  void SetToDefault() noexcept { Set(mDefault); }

  // Normalised forms, 0..1 over the range. FromNormalized gives the value the
  // parameter would hold: clamped, and on the nearest step when stepped (so
  // every host-facing conversion agrees with Set); a NaN passes through.
  void SetNormalized(double normalized) noexcept;
  double GetNormalized() const noexcept { return ToNormalized(Value()); }
  double ToNormalized(double nonNormalized) const noexcept;
  double FromNormalized(double normalized) const noexcept;
  // Step and range applied to value, without storing it.
  double Constrain(double value) const noexcept;

  double GetDefault(bool normalized = false) const noexcept;
  double GetMin() const noexcept { return mMin; }
  double GetMax() const noexcept { return mMax; }
  double GetRange() const noexcept { return mMax - mMin; }
  double GetStep() const noexcept { return mStep; }
  bool GetStepped() const noexcept { return (mFlags & kFlagStepped) != 0; }
  int GetDisplayPrecision() const noexcept { return mDisplayPrecision; }
  EParamType Type() const noexcept { return mType; }
  const char* GetName() const noexcept { return mName.c_str(); }
  const char* GetLabel() const noexcept { return mLabel.c_str(); }
  const char* GetGroup() const noexcept { return mGroup.c_str(); }
  int GetFlags() const noexcept { return mFlags; }
  bool GetCanAutomate() const noexcept { return (mFlags & kFlagCannotAutomate) == 0; }

  int NDisplayTexts() const noexcept { return static_cast<int>(mDisplayTexts.size()); }
  // Text of entry idx, its value into *value (when not null); nullptr when idx is out of range.
  const char* GetDisplayTextAtIdx(int idx, double* value = nullptr) const noexcept;
  // Text attached to exactly this value, nullptr when none.
  const char* GetDisplayText(double value) const noexcept;
  // Bodies in IParamText.cpp; UI or host thread (they build strings).
  // Display text of the value, else the number with the step's decimals,
  // rounded with halves away from zero (as Set snaps) and never "-0". A
  // stepped parameter shows the step the value would hold.
  void GetDisplay(std::string& out, bool withDisplayText = true) const;
  void GetDisplay(double value, bool normalized, std::string& out, bool withDisplayText = true) const;
  // Display text, else the number followed by " " and the label when there is a label.
  void GetDisplayWithLabel(std::string& out, bool withDisplayText = true) const;
  // The value a text names, the one conversion behind every text a host or
  // user types; false when the text names none. Case and blanks are ignored
  // and the unit label may follow. A stepped parameter takes the step whose
  // display the text is, or, for a bare number, the step whose display starts
  // with that number ("10" is "10ms", never step 10); a number is never read
  // as a step index. Other parameters take a finite number, brought into range.
  bool ValueFromText(const char* text, double& value) const;

private:
  void Init(EParamType type, const char* name, double defaultValue, double minVal, double maxVal,
            double step, const char* label, int flags, const char* group);

  EParamType mType = kTypeNone;
  std::string mName;
  std::string mLabel;
  std::string mGroup;
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mDefault = 0.0;
  int mFlags = kFlagsNone;
  int mDisplayPrecision = 0;
  std::vector<std::pair<double, std::string>> mDisplayTexts;

  std::atomic<double> mValue{0.0};
};

} // namespace iplug
