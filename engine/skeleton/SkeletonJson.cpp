// Reading skeleton data from the common JSON skeleton format. Both the older layout (skins as an object,
// rotate keys with "angle", curves as "stepped" or four normalised handle values) and the newer one
// (skins as an array, "value" keys, per-channel absolute bezier handles, single-channel timelines) are
// understood. Only region attachments of the default skin are kept.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PortableMath.h"
#include "engine/skeleton/SkeletonData.h"

namespace qv {

// Ordered, so animations keep the order of the file.
using json = nlohmann::ordered_json;

namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;

// A missing key and a value of another type both yield the fallback. find on something that is not
// an object also reports no match, so callers need not check `j` first.
float number(const json& j, const char* key, float fallback) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// The member of that name, or an empty value (which iterates as nothing) when there is none.
const json& member(const json& j, const char* key) {
  // Static, so the reference returned for a missing member stays valid after the call. A found
  // member is a reference into `j` and lives only as long as the document does.
  static const json none;
  const auto it = j.find(key);
  return it != j.end() ? *it : none;
}

std::string text(const json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "RRGGBBAA" or "RRGGBB"; white where digits are missing.
Color4F parseColor(const std::string& hex) {
  float c[4] = {1, 1, 1, 1};
  // Stops at the first incomplete pair: "FF8000" gives 1, about 0.5 and 0, and leaves alpha at 1.
  // A pair that does not start with a hex digit keeps `byte` at 255, so it also reads as 1.
  for (size_t i = 0; i < 4 && hex.size() >= i * 2 + 2; ++i) {
    unsigned byte = 255;
    std::from_chars(hex.data() + i * 2, hex.data() + i * 2 + 2, byte, 16);
    c[i] = float(byte) / 255.f;
  }
  return {c[0], c[1], c[2], c[3]};
}

// A missing or unknown mode falls through to alpha blending.
BlendFunc parseBlend(const std::string& mode) {
  if (mode == "additive") return BlendFunc::additive();
  if (mode == "multiply") return {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
  if (mode == "screen") return {BlendFactor::One, BlendFactor::OneMinusSrcColor};
  return BlendFunc::alphaBlend();
}

// A bone timeline of the file: its name, the channels it keys and the fields those come from.
struct BoneTimelineRule {
  const char* name;
  // Only the first `count` entries of `channels` and `fields` are meaningful.
  int count;
  TimelineChannel channels[2];
  const char* fields[2];
  // Used when a key omits the field. It is the neutral value for the channel, 1 for scale and 0
  // for the others, so the bone keeps its setup value there.
  float fallback;
  bool scaled;  // positions, which the requested scale multiplies
};

// readBoneTimeline output follows the order of this table, not of the file. If a bone has both
// "translate" and "translatex", the latter is applied second and decides x wherever both have
// started.
constexpr BoneTimelineRule kBoneTimelines[] = {
    {"rotate", 1, {TimelineChannel::Rotate}, {"value"}, 0, false},
    {"translate", 2, {TimelineChannel::TranslateX, TimelineChannel::TranslateY}, {"x", "y"}, 0, true},
    {"translatex", 1, {TimelineChannel::TranslateX}, {"value"}, 0, true},
    {"translatey", 1, {TimelineChannel::TranslateY}, {"value"}, 0, true},
    {"scale", 2, {TimelineChannel::ScaleX, TimelineChannel::ScaleY}, {"x", "y"}, 1, false},
    {"scalex", 1, {TimelineChannel::ScaleX}, {"value"}, 1, false},
    {"scaley", 1, {TimelineChannel::ScaleY}, {"value"}, 1, false},
    {"shear", 2, {TimelineChannel::ShearX, TimelineChannel::ShearY}, {"x", "y"}, 0, false},
    {"shearx", 1, {TimelineChannel::ShearX}, {"value"}, 0, false},
    {"sheary", 1, {TimelineChannel::ShearY}, {"value"}, 0, false},
};

// In the order of the components parseColor returns, so one index picks both the channel and its
// value. An "rgb" timeline uses the first three.
constexpr TimelineChannel kColorChannels[] = {TimelineChannel::Red, TimelineChannel::Green, TimelineChannel::Blue,
                                              TimelineChannel::Alpha};

}  // namespace

// Fills an empty SkeletonData from a parsed document, in the order bones, slots, skins,
// animations, since each stage resolves names against what earlier ones stored. Missing bones for
// a parent or slot stop the read through fail(), while unknown names in skins and animations are
// only logged and skipped. Curve handles are first read as written and, for the newer format,
// turned into fractions by finish() once the keys are sorted. One reader serves one read.
class SkeletonJsonReader {
 public:
  SkeletonJsonReader(SkeletonData& data, Atlas* atlas, float scale, std::string source)
      : data_(data), atlas_(atlas), scale_(scale), source_(std::move(source)) {}

  // False, with error() saying why, when the document does not describe a skeleton.
  bool read(const json& root) {
    if (!root.is_object()) return fail("the document is not a JSON object");
    // "4.1" selects the newer layout and "3.8" the older one. A file without a version counts as
    // older. The flag must be set before animations are read, because it decides how curves and
    // rotations are understood.
    const std::string version = text(member(root, "skeleton"), "spine");
    newerFormat_ = !version.empty() && std::atoi(version.c_str()) >= 4;
    if (!readBones(root) || !readSlots(root)) return false;
    readSkins(root);
    readAnimations(root);
    return true;
  }
  const std::string& error() const { return error_; }

 private:
  // Returns false so that a caller can record the message and leave in one statement.
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool readBones(const json& root) {
    for (const json& b : member(root, "bones")) {
      BoneData bone;
      bone.name = text(b, "name");
      if (const std::string parent = text(b, "parent"); !parent.empty()) {
        // The search covers only bones already stored, so a parent listed after its child is
        // rejected, as is a bone naming itself. That is what guarantees the parent-first order
        // Skeleton::updateWorldTransform depends on.
        bone.parent = data_.findBone(parent);
        if (bone.parent < 0) return fail("Parent bone not found: " + parent);
      }
      bone.length = number(b, "length", 0) * scale_;
      // The values follow the field order of BonePose, so reordering that struct would silently
      // mix them up. Only the position is a length and takes the scale.
      bone.setup = {number(b, "x", 0) * scale_, number(b, "y", 0) * scale_, number(b, "rotation", 0),
                    number(b, "scaleX", 1),     number(b, "scaleY", 1),     number(b, "shearX", 0),
                    number(b, "shearY", 0)};
      data_.bones_.push_back(std::move(bone));
    }
    if (data_.bones_.empty()) return fail("the skeleton has no bones");
    return true;
  }

  bool readSlots(const json& root) {
    for (const json& s : member(root, "slots")) {
      SlotData slot;
      slot.name = text(s, "name");
      const std::string bone = text(s, "bone");
      slot.bone = data_.findBone(bone);
      if (slot.bone < 0) return fail("Slot bone not found: " + bone);
      if (s.contains("color")) slot.color = parseColor(text(s, "color"));
      slot.attachment = text(s, "attachment");
      slot.blend = parseBlend(text(s, "blend"));
      data_.slots_.push_back(std::move(slot));
    }
    // Every slot gets a map, even when the file has no skin, so that readSkins can index by slot
    // without growing the vector.
    data_.skin_.resize(data_.slots_.size());
    return true;
  }

  // Older files map skin names to their slots; newer ones list skins with an "attachments" map.
  void readSkins(const json& root) {
    const json* defaultSkin = nullptr;
    if (const auto skins = root.find("skins"); skins != root.end()) {
      if (skins->is_object() && skins->contains("default")) defaultSkin = &(*skins)["default"];
      if (skins->is_array())
        for (const json& skin : *skins)
          if (text(skin, "name") == "default" && skin.contains("attachments")) defaultSkin = &skin["attachments"];
    }
    if (!defaultSkin) return;
    // Collects each unsupported type once, so a skin with fifty meshes logs one line and not
    // fifty.
    std::set<std::string> skippedTypes;
    for (const auto& [slotName, attachments] : defaultSkin->items()) {
      const int slot = data_.findSlot(slotName);
      if (slot < 0) {
        warn("skin slot not found: " + slotName);
        continue;
      }
      for (const auto& [name, a] : attachments.items()) {
        const std::string type = text(a, "type");
        // A missing type means a region, the format's default.
        if (!type.empty() && type != "region") {
          skippedTypes.insert(type);
          continue;
        }
        // Stored under the skin's key, which is the name that slots and attachment keys refer to;
        // the atlas name may differ and is kept in `path`.
        data_.skin_[size_t(slot)][name] = readRegion(name, a);
      }
    }
    for (const std::string& type : skippedTypes) warn("attachments of type " + type + " are not drawn");
  }

  RegionAttachment readRegion(const std::string& name, const json& a) {
    RegionAttachment r;
    r.name = name;
    // The atlas region is named by "path", else by "name", else by the skin's key; the first that
    // is not empty wins.
    r.path = text(a, "path");
    if (r.path.empty()) r.path = text(a, "name");
    if (r.path.empty()) r.path = name;
    r.x = number(a, "x", 0) * scale_;
    r.y = number(a, "y", 0) * scale_;
    r.rotation = number(a, "rotation", 0);
    r.scaleX = number(a, "scaleX", 1);
    r.scaleY = number(a, "scaleY", 1);
    r.width = number(a, "width", 32) * scale_;
    r.height = number(a, "height", 32) * scale_;
    if (a.contains("color")) r.color = parseColor(text(a, "color"));
    // Without an atlas `region` stays null with no warning, and placeCorners then uses the full
    // image size.
    if (atlas_) {
      r.region = atlas_->findRegion(r.path);
      if (!r.region) warn("region not found in atlas: " + r.path);
    }
    placeCorners(r);
    return r;
  }

  // The image covers width x height centred on (x, y); the packed pixels cover the part of it that the
  // atlas kept, placed by the region's offset.
  static void placeCorners(RegionAttachment& r) {
    float left = -r.width / 2, bottom = -r.height / 2, right = r.width / 2, top = r.height / 2;
    // Stripped sizes must be known here, as a zero original size would divide by zero. Without
    // them the corners span the whole image.
    if (const AtlasRegion* region = r.region; region && region->originalWidth > 0 && region->originalHeight > 0) {
      // Factors from atlas pixels to drawn units. For a width of 100 and an original of 200, sx is
      // 0.5; an offset of 20 and a packed width of 120 then move left from -50 to -40 and put
      // right at 20.
      const float sx = r.width / float(region->originalWidth), sy = r.height / float(region->originalHeight);
      left += float(region->offsetX) * sx;
      bottom += float(region->offsetY) * sy;
      right = left + float(region->width) * sx;
      top = bottom + float(region->height) * sy;
    }
    const float cosR = portable::cos(r.rotation * kRadians), sinR = portable::sin(r.rotation * kRadians);
    const Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (int i = 0; i < 4; ++i) {
      // Scale comes first, then rotation, then the move to (x, y). Scaling after the rotation
      // would skew the image when the two scales differ.
      const float x = local[i].x * r.scaleX, y = local[i].y * r.scaleY;
      r.corners[i] = {cosR * x - sinR * y + r.x, sinR * x + cosR * y + r.y};
    }
  }

  void readAnimations(const json& root) {
    for (const auto& [name, a] : member(root, "animations").items()) {
      std::vector<FloatTimeline> values;
      std::vector<AttachmentTimeline> attachments;
      for (const auto& [boneName, timelines] : member(a, "bones").items()) {
        const int bone = data_.findBone(boneName);
        // Drops only this bone's timelines; the rest of the animation is still read.
        if (bone < 0) {
          warn("animation " + name + ": bone not found: " + boneName);
          continue;
        }
        // Driven by the table, so a timeline kind that is not listed there is ignored without a
        // message.
        for (const BoneTimelineRule& rule : kBoneTimelines)
          if (const auto keys = timelines.find(rule.name); keys != timelines.end())
            readBoneTimeline(rule, bone, *keys, values);
      }
      for (const auto& [slotName, timelines] : member(a, "slots").items()) {
        const int slot = data_.findSlot(slotName);
        if (slot < 0) {
          warn("animation " + name + ": slot not found: " + slotName);
          continue;
        }
        readSlotTimelines(slot, timelines, values, attachments);
      }
      data_.animations_.emplace_back(name, std::move(values), std::move(attachments));
    }
  }

  void readBoneTimeline(const BoneTimelineRule& rule, int bone, const json& keys, std::vector<FloatTimeline>& out) {
    // One pass over the same keys for each channel, so "translate" produces separate x and y
    // timelines with equal key times but their own curves.
    for (int c = 0; c < rule.count; ++c) {
      // In older files a rotation from 170 to -170 is a turn of 20 degrees. Newer files mean the
      // difference as written, here -340, so whole turns can be keyed.
      FloatTimeline t{rule.channels[c], bone, rule.channels[c] == TimelineChannel::Rotate && !newerFormat_, {}};
      const float unit = rule.scaled ? scale_ : 1;
      for (const json& k : keys) {
        float value = number(k, rule.fields[c], rule.fallback);
        if (rule.channels[c] == TimelineChannel::Rotate) value = number(k, "angle", value);  // the older name
        t.keys.push_back({number(k, "time", 0), value * unit, readCurve(k, c, unit)});
      }
      out.push_back(finish(std::move(t)));
    }
  }

  void readSlotTimelines(int slot, const json& timelines, std::vector<FloatTimeline>& values,
                         std::vector<AttachmentTimeline>& attachments) {
    // The older format names its colour timeline "color", the newer one "rgba" or "rgb". With
    // "rgb" no alpha timeline is made, so alpha is left to a separate "alpha" timeline.
    for (const char* kind : {"color", "rgba", "rgb"}) {
      const auto keys = timelines.find(kind);
      if (keys == timelines.end()) continue;
      const int count = std::string(kind) == "rgb" ? 3 : 4;
      for (int c = 0; c < count; ++c) {
        FloatTimeline t{kColorChannels[c], slot, false, {}};
        for (const json& k : *keys) {
          const Color4F color = parseColor(text(k, "color"));
          const float channel[4] = {color.r, color.g, color.b, color.a};
          t.keys.push_back({number(k, "time", 0), channel[c], readCurve(k, c, 1)});
        }
        values.push_back(finish(std::move(t)));
      }
    }
    if (const auto keys = timelines.find("alpha"); keys != timelines.end()) {
      FloatTimeline t{TimelineChannel::Alpha, slot, false, {}};
      for (const json& k : *keys) t.keys.push_back({number(k, "time", 0), number(k, "value", 1), readCurve(k, 0, 1)});
      values.push_back(finish(std::move(t)));
    }
    if (const auto keys = timelines.find("attachment"); keys != timelines.end()) {
      AttachmentTimeline t{slot, {}};
      for (const json& k : *keys) {
        const auto n = k.find("name");
        // A null or missing name becomes nullopt, which clears the slot from this time on.
        t.keys.push_back({number(k, "time", 0),
                          n != k.end() && n->is_string() ? std::optional(n->get<std::string>()) : std::nullopt});
      }
      // SkeletalAnimation::apply searches the keys by time and needs them sorted. The stable sort
      // keeps keys of equal time in file order, so the last one listed takes effect.
      std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& x, auto& y) { return x.time < y.time; });
      attachments.push_back(std::move(t));
    }
  }

  // Older files give one curve for all channels: "stepped", or the handles [cx1, cy1, cx2, cy2] (or the
  // number cx1 with "c2".."c4") as fractions of the segment. Newer files give four absolute numbers (time,
  // value, time, value) per channel, which finish() turns into fractions.
  KeyCurve readCurve(const json& key, int channel, float unit) const {
    // Linear by default, which also covers a curve that is an unknown string, too short an array
    // or some other type.
    KeyCurve curve;
    const auto it = key.find("curve");
    if (it == key.end()) return curve;
    if (it->is_string()) {
      if (*it == "stepped") curve.type = KeyCurve::Type::Stepped;
    } else if (it->is_number()) {
      // The plain number form spreads the handles over the key itself: "curve" is cx1, "c2" is
      // cy1, "c3" is cx2 and "c4" is cy2.
      curve = {KeyCurve::Type::Bezier, it->get<float>(), number(key, "c2", 0), number(key, "c3", 1),
               number(key, "c4", 1)};
    } else if (it->is_array()) {
      // Newer files list four numbers per channel in a row, so channel 1 starts at index 4. Older
      // files share the first four among all channels.
      const size_t at = newerFormat_ ? size_t(channel) * 4 : 0;
      if (it->size() >= at + 4 && (*it)[at].is_number()) {
        auto h = [&](size_t i) { return (*it)[at + i].get<float>(); };
        curve = {KeyCurve::Type::Bezier, h(0), h(1), h(2), h(3)};
        // Key values were already multiplied by `unit`, so the handles' values must be too before
        // finish() compares them. Handle times are not lengths and stay as they are.
        if (newerFormat_) curve.cy1 *= unit, curve.cy2 *= unit;
      }
    }
    return curve;
  }

  FloatTimeline finish(FloatTimeline t) const {
    // Sorting has to come first, since the conversion below measures each handle against the next
    // key in time.
    std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& x, auto& y) { return x.time < y.time; });
    if (!newerFormat_) return t;
    // The last key is left out: it has no segment after it, and valueAt returns its value without
    // using its curve.
    for (size_t i = 0; i + 1 < t.keys.size(); ++i) {
      KeyCurve& c = t.keys[i].curve;
      if (c.type != KeyCurve::Type::Bezier) continue;
      const FloatKey &from = t.keys[i], &to = t.keys[i + 1];
      const float span = to.time - from.time, change = to.value - from.value;
      // Either zero would be a division by zero below. Linear loses nothing when both values are
      // equal, because the result is constant anyway.
      if (span <= 0 || change == 0) {
        c.type = KeyCurve::Type::Linear;
        continue;
      }
      // From time 1, value 10 to time 3, value 30, a handle at time 1.5, value 20 becomes (0.25,
      // 0.5).
      c.cx1 = (c.cx1 - from.time) / span, c.cx2 = (c.cx2 - from.time) / span;
      c.cy1 = (c.cy1 - from.value) / change, c.cy2 = (c.cy2 - from.value) / change;
    }
    return t;
  }

  void warn(const std::string& message) const { logTagged("SKELETON", "%s: %s", source_.c_str(), message.c_str()); }

  SkeletonData& data_;
  Atlas* atlas_;
  float scale_;
  std::string source_;
  bool newerFormat_ = false;
  std::string error_;
};

SkeletonData* SkeletonData::createFromFile(const std::string& jsonFile, Atlas* atlas, float scale) {
  // A name that cannot be resolved and a file that cannot be read both leave `json` empty and end
  // in the same message.
  const auto path = files::resolveAsset(jsonFile);
  const auto json = path ? files::readText(*path) : std::nullopt;
  if (!json) {
    logTagged("SKELETON", "%s: Error reading skeleton data file.", jsonFile.c_str());
    return nullptr;
  }
  return createFromJson(*json, atlas, scale, jsonFile);
}

SkeletonData* SkeletonData::createFromJson(std::string_view text, Atlas* atlas, float scale,
                                           const std::string& source) {
  auto* data = new SkeletonData();
  data->atlas_ = atlas;
  // Declared outside the try block because the reader, and the message it holds, is gone by the
  // time the error is logged.
  std::string error;
  try {
    SkeletonJsonReader reader(*data, atlas, scale, source);
    if (!reader.read(json::parse(text))) error = reader.error();
  } catch (const json::exception& e) {
    error = e.what();
  }
  if (!error.empty()) {
    logTagged("SKELETON", "%s: %s", source.c_str(), error.c_str());
    // Discards whatever was read before the failure. A direct delete fits because the object has
    // not been passed to autorelease or to a caller yet.
    delete data;
    return nullptr;
  }
  data->autorelease();
  return data;
}

// Linear search in which the first of several equal names wins. The reader also calls it while
// bones are still being added, and then it sees only those stored so far.
int SkeletonData::findBone(const std::string& name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return int(i);
  return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return int(i);
  return -1;
}

// Points into the animations vector, so the result is good for as long as the data lives, and
// animation states keep such pointers in their track entries.
const SkeletalAnimation* SkeletonData::findAnimation(const std::string& name) const {
  for (const SkeletalAnimation& a : animations_)
    if (a.name() == name) return &a;
  return nullptr;
}

const RegionAttachment* SkeletonData::findAttachment(int slot, const std::string& name) const {
  // Rejects negative and too large indices before the cast result is used to index the per-slot
  // maps.
  if (slot < 0 || size_t(slot) >= skin_.size()) return nullptr;
  const auto it = skin_[size_t(slot)].find(name);
  return it == skin_[size_t(slot)].end() ? nullptr : &it->second;
}

}  // namespace qv
