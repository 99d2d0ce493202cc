/*
 * Gives each distinct colour or pattern a lasting id that all its users share. The first additions
 * fill the well-known records by position; later ones go through Share, which looks the key up and
 * appends a record only if it is new. Since an id may have many holders, Change never touches the
 * record it is given, and Destroy and Clear do nothing. The GDI objects are deleted when the store
 * itself is destroyed.
 */
#include <map>
#include <vector>

#include "drawing/colors/color_store.h"
#include "vxbasekit/ops.h"

namespace {

// Shares equal colours and patterns, and keeps them all for as long as the process runs.
class ManageCommonColors final : public ColorStore {
 public:
  ~ManageCommonColors() override {
    m_black.Reset();
    for (AColor& record : m_records) record.Reset();
  }

  ColorRecord* GetColorRecord(ColorId colorID) override {
    // Does not return null, so callers cannot tell an unknown id from a black colour by the
    // pointer.
    return VX_VERIFY(colorID >= 0) && colorID < std::ssize(m_records) ? &m_records[colorID] : &m_black;
  }

  // The first additions fill the well-known records, whatever their colours.
  ColorId AddColor(GlueColorTag color, MonoColorType mono) override {
    if (m_nextWellKnown <= CMGR_LAST_DEFCOLOR) return SetWellKnownColor(m_nextWellKnown++, color, mono);
    // The key is the colour alone, so the first mono type stays: white added as MONO_BLACK and
    // then as MONO_WHITE gives the first id both times.
    return Share(m_idsByColor, color, {.color = color, .mono = mono});
  }

  ColorId AddPattern(HBITMAP bitmap, const PatternKey& key) override {
    // Without a bitmap a blank record is appended and no key is noted, so a later call with a real
    // bitmap can still register that key.
    return bitmap ? Share(m_idsByPattern, key, {.hPattern = bitmap, .isPattern = true}) : Append({});
  }

  ColorId Duplicate(ColorId id) override {
    // A caller's colour is never recoloured, so its id can be shared as it is. A well-known one
    // may change later and is therefore copied by value.
    return id >= kFirstCallerColor ? id : AddColor(m_records[id].color, m_records[id].mono);
  }

  ColorId Change(ColorId, GlueColorTag color, MonoColorType mono) override { return AddColor(color, mono); }
  void Destroy(ColorId) override {}
  void Clear() override {}
  bool IsUnchanged(ColorId) override { return true; }

  ColorId FindColor(GlueColorTag color, std::optional<MonoColorType>) override {
    // Well-known colours are searched first, one by one, because the map does not hold them; their
    // ids are lower than all others.
    for (ColorId id = 0; id < kFirstCallerColor; ++id) {
      if (m_records[id].color == color) return id;
    }
    const auto found = m_idsByColor.find(color);
    return found == m_idsByColor.end() ? ColorId{kColorDefault} : found->second;
  }

  void ResetWellKnownColor(ColorId colorID, GlueColorTag color, HBITMAP pattern) override {
    if (VX_VERIFY((colorID <= CMGR_LAST_DEFCOLOR) && (colorID >= 0)))
      m_records[colorID].Reset(color, pattern);
  }

  void AdjustWellKnownColor(ColorId id, GlueColorTag color) override {
    // Unlike in the classic store, a pattern is deleted here and the id becomes a plain colour.
    ResetWellKnownColor(id, color, nullptr);
  }

  // A pattern that could not be measured is tried again.
  void SetColorForPattern(ColorId id, std::optional<GlueColorTag> color) override {
    AColor& clr = *GetColorRecord(id);
    if (!color || !VX_VERIFY(clr.hPattern)) return;
    clr.color = *color;
    clr.patternColorKnown = true;
  }

 private:
  using AColor = ColorRecord;

  ColorId SetWellKnownColor(ColorId colorID, GlueColorTag color, MonoColorType mono) {
    if (!VX_VERIFY((colorID >= 0) && (colorID <= CMGR_LAST_DEFCOLOR))) return colorID;
    // Reset leaves the mono type alone, so it is set separately.
    m_records[colorID].Reset(color);
    m_records[colorID].mono = mono;
    return colorID;
  }

  ColorId Append(const AColor& record) {
    if (std::ssize(m_records) > kLastColorId) return kColorNone;
    // May move all records. Their handles are copied as plain values and deleted by no destructor,
    // so they stay valid.
    m_records.push_back(record);
    return static_cast<ColorId>(m_records.size() - 1);
  }

  // The id that `key` has, or else that of `record`, newly added.
  template <class Key>
  ColorId Share(std::map<Key, ColorId>& ids, const Key& key, const AColor& record) {
    if (const auto found = ids.find(key); found != ids.end()) return found->second;
    const ColorId id = Append(record);
    // A failed addition is not noted, or the key would be tied to kColorNone for good.
    if (id != kColorNone) ids.emplace(key, id);
    return id;
  }

  AColor m_black;  // Stands in for every id that names nothing.
  std::vector<AColor> m_records = std::vector<AColor>(kFirstCallerColor);
  std::map<GlueColorTag, ColorId> m_idsByColor;  // Neither has the well-known ids.
  std::map<PatternKey, ColorId> m_idsByPattern;
  ColorId m_nextWellKnown = 0;
};

}  // namespace

ColorStore& ManagedColors() {
  static ManageCommonColors store;
  return store;
}
