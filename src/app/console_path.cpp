/*
 * Turns console paths into Nodes and console text into values. ResolveRoot reads the start of a
 * path, picks an object, component, value, list or tag set, and leaves a cursor behind it;
 * ReadSteps splits the remainder into member and index steps, which Step1 applies in order. Value
 * and list nodes hold callables over raw pointers and references, so reads and writes happen when
 * the callable runs, and a node must not be kept longer than what it points at. ParseValue uses
 * the same resolver for values that name objects. Failures come back as false with an error text,
 * or as a non-empty text from a setter.
 */
#include "app/console_path.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <cstdlib>

#include "platform/engine.h"
#include "platform/store/progress_store.h"

namespace app {

using mg::Value;

namespace {

// ---------------------------------------------------------------- tokens

struct Step {
    // The kind says which of the two fields below counts: .items[2].x becomes Member "items",
    // Index 2, Member "x".
    enum class Kind { Member, Index } kind;
    std::string name;
    std::size_t index = 0;
};

// Reads a name: plain characters up to '.', '[', '/' or the end, or a double-quoted name.
bool ReadName(std::string_view s, std::size_t& i, std::string& out, std::string& error, bool allowSlash = false) {
    // On success i stands just past the name, so the caller can go on reading there. A quoted name
    // may hold the characters that end a plain one, as in /"Door v1.2"/Handle, but has no escape
    // for a quote inside it.
    out.clear();
    if (i < s.size() && s[i] == '"') {
        ++i;
        while (i < s.size() && s[i] != '"') out += s[i++];
        if (i >= s.size()) {
            error = "unclosed quote";
            return false;
        }
        ++i;
        return true;
    }
    while (i < s.size() && s[i] != '.' && s[i] != '[' && (allowSlash || s[i] != '/')) out += s[i++];
    // Catches a doubled or trailing separator, as in /A//B or /A. where no character was taken.
    // The quoted form has returned by now, so "" passes as an empty name.
    if (out.empty()) {
        error = "expected a name at \"" + std::string(s.substr(i)) + "\"";
        return false;
    }
    return true;
}

bool ReadIndex(std::string_view s, std::size_t& i, std::size_t& out, std::string& error) {
    // s[i] == '['
    auto close = s.find(']', i);
    if (close == std::string_view::npos) {
        error = "unclosed [";
        return false;
    }
    auto digits = s.substr(i + 1, close - i - 1);
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // Reading into an unsigned type takes plain digits: [], [-1], [ 1] and a number too large for
    // size_t set ec, while [1x] stops before the closing bracket. Either one is an error.
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) {
        error = "bad index [" + std::string(digits) + "]";
        return false;
    }
    i = close + 1;
    return true;
}

// Starts at i, where the root reader stopped. Steps are appended as they are read, so after a
// failure the earlier ones are still in the vector.
bool ReadSteps(std::string_view s, std::size_t i, std::vector<Step>& steps, std::string& error) {
    while (i < s.size()) {
        if (s[i] == '.') {
            ++i;
            Step st{Step::Kind::Member, {}, 0};
            if (!ReadName(s, i, st.name, error)) return false;
            steps.push_back(std::move(st));
        } else if (s[i] == '[') {
            Step st{Step::Kind::Index, {}, 0};
            if (!ReadIndex(s, i, st.index, error)) return false;
            steps.push_back(std::move(st));
        } else {
            // Reached by a slash after a member, as in /A.b/c, or by text right after a bracket,
            // as in [0]x.
            error = "unexpected \"" + std::string(s.substr(i)) + "\"";
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- nodes

Node ObjectNode(mg::GameObject* go) {
    Node n;
    n.kind = Node::Kind::Object;
    n.object = go;
    return n;
}

Node ComponentNode(mg::Behaviour* b) {
    Node n;
    n.kind = Node::Kind::Component;
    n.component = b;
    return n;
}

// Leaving out set makes the node read-only: a std::function built from nullptr is empty, which is
// how Node marks a value that cannot be written.
Node ValueNode(std::function<Value()> get, std::function<std::string(const Value&)> set = nullptr) {
    Node n;
    n.kind = Node::Kind::Value;
    n.get = std::move(get);
    n.set = std::move(set);
    return n;
}

std::string FieldSetError(const mg::FieldInfo& f) {
    return std::string("\"") + f.name + "\" takes " + (f.isList ? "a list of " : "") + mg::FieldTypeName(f.type);
}

// A component field given an object takes that object's component of the field's type, as scene files do.
// Returns an error text, empty when `v` fits (or needs nothing).
std::string ComponentOfObject(const mg::FieldInfo& f, Value& v) {
    // Nothing is converted, and no error given, for other field types, values that are not
    // objects, a null object or a field without findOn. The field's own setter then gets the value
    // as it came.
    auto o = std::get_if<mg::GameObject*>(&v);
    if (f.type != mg::FieldType::Component || !o || !*o || !f.findOn) return {};
    if (mg::Behaviour* c = f.findOn(*o)) {
        v = c;
        return {};
    }
    // The type is looked up just for the message; if it is not registered the text reads "has no
    // such component".
    const mg::TypeInfo* t = mg::Registry::Get().Find(f.componentType);
    return "\"" + (*o)->name + "\" has no " + (t ? t->name : std::string("such")) + " component";
}

// A declared field of a component (or a static field when owner is null).
Node FieldNode(mg::Behaviour* owner, const mg::FieldInfo& f) {
    // The lambdas below capture f by reference and owner as a raw pointer, so both must outlive
    // the node. For a static field the null owner is handed on to the accessors.
    if (f.isList) {
        Node n;
        n.kind = Node::Kind::List;
        // Bindings read as text and have no setter. Operation Open on an object named Door reads
        // /Door.Open, a null target gives none.Open, and an argument follows after a space.
        if (f.type == mg::FieldType::Binding) {
            n.count = [owner, &f] { return f.size(owner); };
            n.at = [owner, &f](std::size_t i) {
                auto* list = f.bindings(owner);
                // The binding is copied, so the text node does not depend on the list's storage
                // after this call. The index is not checked here: Step1 and FormatNode keep it
                // below count.
                mg::Binding b = (*list)[i];
                return ValueNode([b] {
                    return Value{(b.target ? "/" + b.target->name : std::string("none")) + "." + b.op +
                                 (b.hasArg ? " " + std::to_string(b.arg) : std::string())};
                });
            };
            return n;
        }
        n.count = [owner, &f] { return f.size(owner); };
        n.at = [owner, &f](std::size_t i) {
            return ValueNode([owner, &f, i] { return f.at(owner, i); },
                             [owner, &f, i](const Value& v) {
                                 // The conversion may replace the value and v is const, so it
                                 // works on a copy.
                                 Value w = v;
                                 if (auto e = ComponentOfObject(f, w); !e.empty()) return e;
                                 return f.setAt(owner, i, w) ? std::string() : FieldSetError(f);
                             });
        };
        return n;
    }
    // Each read asks the field again, so the node shows the current value. A write first converts
    // an object to its component, then lets the field accept or refuse it; a refusal becomes the
    // error text.
    return ValueNode([owner, &f] { return f.get(owner); },
                     [owner, &f](const Value& v) {
                         Value w = v;
                         if (auto e = ComponentOfObject(f, w); !e.empty()) return e;
                         return f.set(owner, w) ? std::string() : FieldSetError(f);
                     });
}

// Follows a value that holds a reference into its object or component.
bool Deref(Node& n) {
    // A true result does not mean that the node is now an object or component: numbers, texts and
    // the like are left as they are and also give true. False means a null reference, so callers
    // that need an object must check the kind as well.
    if (n.kind != Node::Kind::Value) return true;
    Value v = n.get();
    if (auto o = std::get_if<mg::GameObject*>(&v)) {
        if (!*o) return false;
        n = ObjectNode(*o);
    } else if (auto c = std::get_if<mg::Behaviour*>(&v)) {
        if (!*c) return false;
        n = ComponentNode(*c);
    }
    return true;
}

Node VectorPart(Node base, int axis) {
    // The getter and setter of the whole vector are copied into the new node, so it works without
    // base.
    auto get = base.get;
    auto set = base.set;
    Node n = ValueNode([get, axis]() -> Value {
        Value v = get();
        if (auto p = std::get_if<mg::Vec3>(&v)) return axis == 0 ? p->x : axis == 1 ? p->y : p->z;
        return std::monostate{};
    });
    // Without a setter on the vector its parts stay read-only too, as with forward.x.
    if (set) {
        n.set = [get, set, axis](const Value& nv) -> std::string {
            // A part is written by reading the whole vector again, changing one axis and storing
            // it all through the vector's setter, which keeps that setter's checks. Setting y to 5
            // on 1,2,3 stores 1,5,3.
            Value v = get();
            auto p = std::get_if<mg::Vec3>(&v);
            double d;
            if (!p || !mg::AsNumber(nv, d)) return "expected a number";
            mg::Vec3 w = *p;
            (axis == 0 ? w.x : axis == 1 ? w.y : w.z) = static_cast<float>(d);
            return set(Value{w});
        };
    }
    return n;
}

bool ObjectMember(mg::GameObject* go, const std::string& name, Node& out, std::string& error) {
    // Built-in names are tested before component types, so a component type that shares one of
    // them cannot be reached through its object this way; @Type does not pass through here.
    if (name == "active") {
        out = ValueNode([go] { return Value{go->activeSelf()}; },
                        [go](const Value& v) -> std::string {
                            auto b = std::get_if<bool>(&v);
                            if (!b) return "active takes true or false";
                            go->SetActive(*b);
                            return {};
                        });
    } else if (name == "activeInHierarchy") {
        out = ValueNode([go] { return Value{go->activeInHierarchy()}; });
    } else if (name == "tag") {
        out = ValueNode([go] { return Value{go->tag()}; },
                        [go](const Value& v) -> std::string {
                            auto s = std::get_if<std::string>(&v);
                            if (!s) return "tag takes a \"text\"";
                            go->SetTag(*s);
                            return {};
                        });
    } else if (name == "name") {
        out = ValueNode([go] { return Value{go->name}; });
    } else if (name == "position" || name == "localPosition" || name == "rotation" || name == "localScale") {
        // The number stands for the chosen property in both lambdas: 0 position, 1 localPosition,
        // 2 rotation, 3 localScale. Keep the two chains in step when adding one.
        int which = name == "position" ? 0 : name == "localPosition" ? 1 : name == "rotation" ? 2 : 3;
        out = ValueNode(
            [go, which]() -> Value {
                // Rotation is shown as Euler angles, and the setter builds the quaternion from
                // Euler angles again, so the console deals in three numbers throughout.
                return which == 0   ? go->position()
                       : which == 1 ? go->localPosition
                       : which == 2 ? go->rotation().EulerAngles()
                                    : go->localScale;
            },
            [go, which](const Value& v) -> std::string {
                auto p = std::get_if<mg::Vec3>(&v);
                // The finite check also covers writes to a single axis, since VectorPart goes
                // through this setter.
                if (!p || !mg::detail::Finite(*p)) return "takes x,y,z";
                if (which == 0) go->SetPosition(*p);
                else if (which == 1) go->localPosition = *p;
                else if (which == 3) go->localScale = *p;
                else go->SetRotation(mg::Quat::Euler(*p));
                return {};
            });
    } else if (name == "forward") {
        out = ValueNode([go] { return Value{go->forward()}; });
    } else if (auto* c = go->GetComponent(std::string_view(name))) {
        out = ComponentNode(c);
    } else if (mg::Registry::Get().Find(std::string_view(name))) {
        // The registry is asked only to choose the message: a known type that this object lacks,
        // or a name that means nothing here.
        error = "\"" + go->name + "\" has no " + name + " component";
        return false;
    } else {
        error = "objects have no member \"" + name + "\"";
        return false;
    }
    return true;
}

bool ComponentMember(mg::Behaviour* b, const std::string& name, Node& out, std::string& error) {
    // enabled and gameObject are handled before the declared fields, so a field with either name
    // is hidden by them.
    if (name == "enabled") {
        out = ValueNode([b] { return Value{b->enabled()}; },
                        [b](const Value& v) -> std::string {
                            auto e = std::get_if<bool>(&v);
                            if (!e) return "enabled takes true or false";
                            b->SetEnabled(*e);
                            return {};
                        });
        return true;
    }
    if (name == "gameObject") {
        out = ObjectNode(b->gameObject());
        return true;
    }
    if (const mg::FieldInfo* f = b->type().Field(name)) {
        out = FieldNode(b, *f);
        return true;
    }
    error = b->type().name + " has no field \"" + name + "\"";
    return false;
}

bool Step1(const Node& from, const Step& st, Node& out, std::string& error) {
    // A copy, because Deref below may turn the node into the object or component it refers to,
    // while from is const.
    Node n = from;
    if (st.kind == Step::Kind::Index) {
        if (n.kind == Node::Kind::Tags) {
            if (st.index >= n.tagged.size()) {
                error = "index [" + std::to_string(st.index) + "] past the " + std::to_string(n.tagged.size()) +
                        " tagged objects";
                return false;
            }
            // The tagged objects were collected when the root was resolved, so the index counts
            // within that list.
            out = ObjectNode(n.tagged[st.index]);
            return true;
        }
        if (n.kind != Node::Kind::List) {
            error = "[" + std::to_string(st.index) + "] on something that is not a list";
            return false;
        }
        // The size is asked at this moment and valid indexes run from 0 to size - 1, so an empty
        // list refuses [0]. The element callables rely on this check.
        std::size_t size = n.count();
        if (st.index >= size) {
            error = "index [" + std::to_string(st.index) + "] past the end of a list of " + std::to_string(size);
            return false;
        }
        out = n.at(st.index);
        return true;
    }
    const std::string& name = st.name;
    switch (n.kind) {
        case Node::Kind::List:
            if (name == "count") {
                // The closure needs its own copy, since n is gone once Step1 returns. Calling it
                // later still counts the live list.
                auto count = n.count;
                out = ValueNode([count] { return Value{static_cast<int>(count())}; });
                return true;
            }
            error = "lists have [i] and .count, not \"" + name + "\"";
            return false;
        case Node::Kind::Tags:
            if (name == "count") {
                int c = static_cast<int>(n.tagged.size());
                out = ValueNode([c] { return Value{c}; });
                return true;
            }
            if (name == "active") {
                // Reading tells whether the tag lookup found objects and does not ask them for
                // their own flag. Writing calls SetActive on each object found at that time, and
                // on an empty set it succeeds without doing anything.
                auto tagged = n.tagged;
                out = ValueNode([tagged] { return Value{!tagged.empty()}; },
                                [tagged](const Value& v) -> std::string {
                                    auto b = std::get_if<bool>(&v);
                                    if (!b) return "active takes true or false";
                                    for (auto* go : tagged) go->SetActive(*b);
                                    return {};
                                });
                return true;
            }
            error = "tag sets have .count, .active and [i], not \"" + name + "\"";
            return false;
        case Node::Kind::Object: return ObjectMember(n.object, name, out, error);
        case Node::Kind::Component: return ComponentMember(n.component, name, out, error);
        case Node::Kind::Value: {
            Value v = n.get();
            if (std::holds_alternative<mg::Vec3>(v) && (name == "x" || name == "y" || name == "z")) {
                out = VectorPart(n, name == "x" ? 0 : name == "y" ? 1 : 2);
                return true;
            }
            if (std::holds_alternative<mg::GameObject*>(v) || std::holds_alternative<mg::Behaviour*>(v)) {
                // References are followed without special syntax: for a field holding an object,
                // .target.position goes on inside that object.
                if (!Deref(n)) {
                    error = "the reference is empty, so it has no \"" + name + "\"";
                    return false;
                }
                // The same step is tried again on the object or component. Deref has changed the
                // kind, so this goes one level deep.
                return Step1(n, st, out, error);
            }
            error = "a " + mg::FormatValue(v) + " value has no member \"" + name + "\"";
            return false;
        }
    }
    return false;
}

// "/A/B/"C d"" -> the object; i points past the object path.
bool ResolveObjectPath(mg::Engine& engine, std::string_view s, std::size_t& i, Node& out, std::string& error) {
    mg::GameObject* go = nullptr;
    bool first = true;
    while (i < s.size() && s[i] == '/') {
        ++i;
        std::string name;
        if (!ReadName(s, i, name, error)) return false;
        // The first name is searched through the engine, and each later one among the children of
        // the object before it. In /A/B.position the loop takes A and B and leaves i at the dot
        // for ReadSteps.
        if (first) {
            go = engine.FindByName(name);
            if (!go) {
                error = "no object named \"" + name + "\"";
                return false;
            }
            first = false;
        } else {
            mg::GameObject* child = go->Child(name);
            if (!child) {
                error = "\"" + go->name + "\" has no child \"" + name + "\"";
                return false;
            }
            go = child;
        }
    }
    // ResolveRoot calls this with s[0] a slash, so the loop has run and go is not null.
    out = ObjectNode(go);
    return true;
}

bool ResolveRoot(mg::Engine& engine, std::string_view s, std::size_t& i, Node& out, std::string& error) {
    if (s.empty()) {
        error = "empty path";
        return false;
    }
    if (s[0] == '@') {
        i = 1;
        std::string type;
        if (!ReadName(s, i, type, error)) return false;
        // An index right after the type belongs to the root and picks among components: @Enemy is
        // the same as @Enemy[0], and @Enemy[1].speed leaves just .speed as a step.
        std::size_t index = 0;
        if (i < s.size() && s[i] == '[' && !ReadIndex(s, i, index, error)) return false;
        const mg::TypeInfo* t = mg::Registry::Get().Find(std::string_view(type));
        if (!t) {
            error = "unknown component type \"" + type + "\"";
            return false;
        }
        mg::Behaviour* b = engine.FindComponent(*t, index);
        if (!b) {
            error = "no " + type + (index ? "[" + std::to_string(index) + "]" : std::string()) + " in the loaded scenes";
            return false;
        }
        out = ComponentNode(b);
        return true;
    }
    if (s[0] == '/') return ResolveObjectPath(engine, s, i, out, error);
    auto starts = [&](std::string_view p) { return s.substr(0, p.size()) == p; };
    if (starts("pref:")) {
        // The rest of the path is the key, dots and brackets included, and i moves to the end so
        // that no steps follow. This test comes before the search for ::, so a key may contain
        // that too.
        std::string key(s.substr(5));
        i = s.size();
        if (key.empty()) {
            error = "pref: needs a key";
            return false;
        }
        out = ValueNode([&engine, key] { return Value{engine.store().GetInt(key)}; },
                        [&engine, key](const Value& v) -> std::string {
                            int n;
                            // Values that do not convert to an int are refused before the store is
                            // touched.
                            if (!mg::detail::ToInt(v, n))
                                return "store values are integers from -2147483648 to 2147483647";
                            engine.store().SetInt(key, n);
                            return {};
                        });
        return true;
    }
    if (starts("tag:")) {
        i = 4;
        std::string tag;
        if (!ReadName(s, i, tag, error)) return false;
        Node n;
        n.kind = Node::Kind::Tags;
        // A tag without objects still resolves, to an empty set with a count of 0.
        n.tagged = engine.FindGameObjectsWithTag(tag);
        out = std::move(n);
        return true;
    }
    if (starts("time.")) {
        // The whole remainder is compared with the known names, so time.time.x is an error and not
        // a step into a value.
        std::string m(s.substr(5));
        i = s.size();
        if (m == "timeScale") {
            out = ValueNode([&engine] { return Value{engine.time.timeScale}; },
                            [&engine](const Value& v) -> std::string {
                                float f;
                                if (!mg::detail::ToFloat(v, f) || f < 0) return "timeScale takes a number >= 0";
                                engine.time.timeScale = f;
                                return {};
                            });
        } else if (m == "time") {
            out = ValueNode([&engine] { return Value{static_cast<float>(engine.time.time)}; });
        } else if (m == "unscaledTime") {
            out = ValueNode([&engine] { return Value{static_cast<float>(engine.time.unscaledTime)}; });
        } else if (m == "deltaTime") {
            out = ValueNode([&engine] { return Value{engine.time.deltaTime}; });
        } else if (m == "frameCount") {
            out = ValueNode([&engine] { return Value{static_cast<int>(engine.time.frameCount)}; });
        } else {
            error = "time has timeScale, time, unscaledTime, deltaTime and frameCount";
            return false;
        }
        return true;
    }
    if (starts("scene.")) {
        std::string m(s.substr(6));
        i = s.size();
        if (m == "buildIndex") out = ValueNode([&engine] { return Value{engine.activeBuildIndex()}; });
        else if (m == "name") out = ValueNode([&engine] { return Value{engine.activeSceneName()}; });
        else {
            error = "scene has buildIndex and name";
            return false;
        }
        return true;
    }
    // Tried last, after the prefixed forms. The class is the text before the first ::, and i ends
    // after the field name, so steps may follow as in Class::field[0] or Class::field.x.
    if (auto sep = s.find("::"); sep != std::string_view::npos) {
        std::string cls(s.substr(0, sep));
        i = sep + 2;
        std::string field;
        if (!ReadName(s, i, field, error)) return false;
        const mg::TypeInfo* t = mg::Registry::Get().Find(std::string_view(cls));
        if (!t) {
            error = "unknown class \"" + cls + "\"";
            return false;
        }
        const mg::FieldInfo* f = t->Static(field);
        if (!f) {
            error = cls + " has no static field \"" + field + "\"";
            return false;
        }
        out = FieldNode(nullptr, *f);
        return true;
    }
    error = "a path starts with @Type, /Name, Class::field, pref:, tag:, time. or scene.";
    return false;
}

}  // namespace

Value Node::Read() const {
    // The kind decides which member must be filled: get for a value, count for a list. A list or
    // tag set has no value of its own and reads as its size.
    switch (kind) {
        case Kind::Object: return object;
        case Kind::Component: return component;
        case Kind::Value: return get();
        case Kind::List: return static_cast<int>(count());
        case Kind::Tags: return static_cast<int>(tagged.size());
    }
    return std::monostate{};
}

std::string FormatNode(const Node& n) {
    if (n.kind == Node::Kind::List) {
        std::string s = "[";
        std::size_t c = n.count();
        // Elements are read one by one, so a list of 1 and 2 prints [1, 2] and an empty one prints
        // [].
        for (std::size_t i = 0; i < c; ++i) s += (i ? ", " : "") + mg::FormatValue(n.at(i).Read());
        return s + "]";
    }
    return mg::FormatValue(n.Read());
}

bool ResolvePath(mg::Engine& engine, std::string_view path, Node& out, std::string& error) {
    std::size_t i = 0;
    Node n;
    if (!ResolveRoot(engine, path, i, n, error)) return false;
    // The steps are all parsed before the first is applied, so a syntax error near the end is
    // reported ahead of a missing member earlier in the path.
    std::vector<Step> steps;
    if (!ReadSteps(path, i, steps, error)) return false;
    for (auto& st : steps) {
        Node next;
        if (!Step1(n, st, next, error)) return false;
        n = std::move(next);
    }
    // out is assigned after the last step, so a failed call leaves the caller's node unchanged.
    out = std::move(n);
    return true;
}

bool SplitLastMember(std::string_view path, std::string& head, std::string& last) {
    // The last '.' outside quotes and brackets.
    bool quoted = false;
    std::size_t dot = std::string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Each quote flips the state, so dots in a quoted name do not count: /"v1.2".Open splits
        // into /"v1.2" and Open.
        if (path[i] == '"') quoted = !quoted;
        else if (path[i] == '.' && !quoted) dot = i;
    }
    // A path without a usable dot, or with nothing behind the last one, fails and leaves head and
    // last as they were.
    if (dot == std::string_view::npos || dot + 1 >= path.size()) return false;
    head = std::string(path.substr(0, dot));
    last = std::string(path.substr(dot + 1));
    return true;
}

bool ParseValue(mg::Engine& engine, std::string_view text, Value& out, std::string& error) {
    if (text.empty()) {
        error = "missing value";
        return false;
    }
    if (text == "true" || text == "false") {
        out = text == "true";
        return true;
    }
    if (text == "none") {
        out = std::monostate{};
        return true;
    }
    if (text.front() == '"') {
        // The length test refuses a lone quote, where front and back are the same character.
        if (text.size() < 2 || text.back() != '"') {
            error = "unclosed string " + std::string(text);
            return false;
        }
        std::string s;
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            // \n gives a line break and other escaped characters stand for themselves. The bound
            // keeps the closing quote out of an escape: in "a\" the backslash is at index 2 of 4,
            // and 2 + 2 is not below 4, so it is kept as text.
            if (text[i] == '\\' && i + 2 < text.size()) {
                char c = text[++i];
                s += c == 'n' ? '\n' : c;
            } else {
                s += text[i];
            }
        }
        out = s;
        return true;
    }
    // Just these two path forms are accepted as values; tag: or Class::field text falls through to
    // the number parser and is refused there.
    if (text.front() == '@' || text.front() == '/') {
        Node n;
        if (!ResolvePath(engine, text, n, error)) return false;
        // Both tests are needed: Deref fails on an empty reference, but lets a plain value such as
        // /A.tag through, which the kind test then refuses.
        if (!Deref(n) || (n.kind != Node::Kind::Object && n.kind != Node::Kind::Component)) {
            error = std::string(text) + " is not an object or component";
            return false;
        }
        out = n.kind == Node::Kind::Object ? Value{n.object} : Value{n.component};
        return true;
    }
    // Numbers, and vectors of numbers separated by commas.
    std::vector<double> nums;
    bool integral = true;
    std::size_t start = 0;
    // The <= lets a trailing comma be seen: for "5," start becomes 2, equal to the size, and the
    // empty part found there is an error.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        // strtod needs a terminated string, which a piece of a string_view is not, so each part is
        // copied.
        std::string part(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (part.empty()) {
            error = "bad value " + std::string(text);
            return false;
        }
        char* end = nullptr;
        double d = std::strtod(part.c_str(), &end);
        // The whole part must be consumed, so 12abc is refused and not read as 12.
        if (end != part.c_str() + part.size()) {
            error = "bad value " + std::string(text) + " (a number, true/false, \"text\", x,y,z or a path)";
            return false;
        }
        // inf, nan and numbers past a float would reach positions, sizes and the time scale as non-finite values.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            error = "bad value " + std::string(text) + " (numbers must be finite and within a float's range)";
            return false;
        }
        // The spelling decides the type, not the value: 5 stays an int, while 5.0 and 1e3 become
        // floats.
        if (part.find_first_of(".eE") != std::string::npos) integral = false;
        nums.push_back(d);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (nums.size() == 1) {
        // The bounds come before the cast because converting a double outside int's range is
        // undefined. A whole number beyond them, such as 3000000000, becomes a float.
        if (integral && nums[0] >= -2147483648.0 && nums[0] <= 2147483647.0) out = static_cast<int>(nums[0]);
        else out = static_cast<float>(nums[0]);
        return true;
    }
    if (nums.size() == 3) {
        out = mg::Vec3{static_cast<float>(nums[0]), static_cast<float>(nums[1]), static_cast<float>(nums[2])};
        return true;
    }
    if (nums.size() == 4) {
        out = mg::Color{static_cast<float>(nums[0]), static_cast<float>(nums[1]), static_cast<float>(nums[2]),
                        static_cast<float>(nums[3])};
        return true;
    }
    // Two numbers, or five and more, end up here.
    error = "bad value " + std::string(text) + " (vectors have three numbers, colours four)";
    return false;
}

}  // namespace app
