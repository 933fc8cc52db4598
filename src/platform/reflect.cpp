/*
 * Holds the non-template half of the type descriptions: lookups by name, the one registry, and the
 * conversions values pass through. Registry::Register fills a TypeInfo and hands it to Add, after
 * which both Find overloads can reach it. Field setters go through FromValue, which uses the To...
 * functions here and refuses a bad value by returning false. Operation arguments are clamped into
 * range instead of refused.
 */
#include "platform/reflect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/assets.h"
#include "platform/number_text.h"
#include "platform/object.h"

namespace mg {

const char* FieldTypeName(FieldType t) {
    switch (t) {
        case FieldType::Bool: return "bool";
        case FieldType::Int: return "int";
        case FieldType::Float: return "number";
        case FieldType::String: return "string";
        case FieldType::Vec3: return "vector";
        case FieldType::Color: return "colour";
        case FieldType::Object: return "object reference";
        case FieldType::Component: return "component reference";
        case FieldType::Asset: return "asset";
        case FieldType::Binding: return "binding";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new enumerator is left out.
    return "?";
}

const char* AssetKindName(AssetKind k) {
    switch (k) {
        case AssetKind::Material: return "material";
        case AssetKind::AudioClip: return "sound";
        case AssetKind::Texture: return "texture";
        case AssetKind::Prefab: return "prefab";
        case AssetKind::AnimClip: return "clip";
    }
    return "?";
}

namespace {
// The first match wins, so when a type redeclares an inherited name, the order of `inherit` and
// `field` in its Describe decides which is found. The pointer is into the vector and lasts only
// until that vector changes.
template <class V> const FieldInfo* FindNamed(const std::vector<V>& v, std::string_view n) {
    for (auto& f : v)
        if (f.name == n) return &f;
    return nullptr;
}
}  // namespace

const FieldInfo* TypeInfo::Field(std::string_view n) const { return FindNamed(fields, n); }
const FieldInfo* TypeInfo::Static(std::string_view n) const { return FindNamed(statics, n); }
const OpInfo* TypeInfo::Op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}
const RoutineInfo* TypeInfo::FindRoutine(std::string_view n) const {
    for (auto& r : routines)
        if (r.name == n) return &r;
    return nullptr;
}

Registry& Registry::Get() {
    // Built on the first call, so it is ready even for code that runs while other statics are
    // being initialised.
    static Registry r;
    return r;
}

// The maps hold plain pointers into what types_ owns. Each TypeInfo has its own heap allocation,
// so the pointers stay good as types_ grows. A second type with the same name takes over the name,
// while the first is still found by its C++ type.
const TypeInfo& Registry::Add(std::unique_ptr<TypeInfo> info) {
    const TypeInfo* raw = info.get();
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    types_.push_back(std::move(info));
    return *raw;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

namespace detail {

// Strict: an int 1 is refused here, though AsNumber reads a bool as 1 or 0.
bool ToBool(const Value& v, bool& out) {
    if (auto p = std::get_if<bool>(&v)) return out = *p, true;
    return false;
}

// A float passes only when nothing is lost: 3.0 gives 3, while 2.5 is refused and leaves `out`
// untouched.
bool ToInt(const Value& v, int& out) {
    if (auto p = std::get_if<int>(&v)) return out = *p, true;
    if (auto p = std::get_if<float>(&v)) {
        // Whole and within range: 2^31 is the first float past an int (converting it would be undefined).
        if (!std::isfinite(*p) || std::floor(*p) != *p || *p < -2147483648.0f || *p >= 2147483648.0f) return false;
        return out = static_cast<int>(*p), true;
    }
    return false;
}

bool ToFloat(const Value& v, float& out) {
    if (auto p = std::get_if<float>(&v)) {
        if (!std::isfinite(*p)) return false;
        return out = *p, true;
    }
    // Large ints are rounded, as a float has 24 bits of precision: 16777217 becomes 16777216.
    if (auto p = std::get_if<int>(&v)) return out = static_cast<float>(*p), true;
    return false;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Color c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a); }

int ClampToInt(double a) {
    // std::clamp would let NaN through, and converting that to int is undefined.
    if (std::isnan(a)) return 0;
    // A double holds both int limits exactly. 3e9 gives 2147483647, and 2.9 is cut to 2.
    return static_cast<int>(std::clamp(a, -2147483648.0, 2147483647.0));
}
float ClampToFloat(double a) {
    if (std::isnan(a)) return 0;
    const double m = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(a, -m, m));
}

}  // namespace detail

// ---------------------------------------------------------------- Value

std::string FormatValue(const Value& v) {
    // Pointers convert to bool, so a new, unrelated pointer type in Value would compile without
    // its own overload here and print as true or false.
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FormatFloat(f); }
        std::string operator()(const std::string& s) const {
            std::string out = "\"";
            for (char c : s) {
                // Quotes and backslashes get a backslash and a line break becomes \n, so the text
                // stays on one line: a"b prints as "a\"b".
                if (c == '"' || c == '\\') out += '\\';
                if (c == '\n') {
                    out += "\\n";
                    continue;
                }
                out += c;
            }
            return out + "\"";
        }
        std::string operator()(Vec3 p) const { return (*this)(p.x) + "," + (*this)(p.y) + "," + (*this)(p.z); }
        std::string operator()(Color c) const {
            return (*this)(c.r) + "," + (*this)(c.g) + "," + (*this)(c.b) + "," + (*this)(c.a);
        }
        std::string operator()(GameObject* o) const { return o ? "/" + o->name : "none"; }
        std::string operator()(Behaviour* b) const {
            return b ? "/" + b->gameObject()->name + "." + b->type().name : "none";
        }
        // Goes through the string overload, so an asset named none prints in quotes, distinct from
        // the bare word for no asset.
        std::string operator()(const Asset* a) const { return a ? (*this)(a->name) : "none"; }
    };
    return std::visit(Visitor{}, v);
}

// Unlike ToFloat, this lets infinities and NaN through, so callers must check for them where they
// matter.
bool AsNumber(const Value& v, double& out) {
    if (auto p = std::get_if<int>(&v)) return out = *p, true;
    if (auto p = std::get_if<float>(&v)) return out = *p, true;
    if (auto p = std::get_if<bool>(&v)) return out = *p ? 1 : 0, true;
    return false;
}

}  // namespace mg
