// Paths of the console language: what `get`, `set`, `expect`, `call` and `click` point at.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace mg {
class Engine;
class GameObject;
class Behaviour;
}  // namespace mg

namespace app {

// A place a path resolved to: an object, a component, a value (perhaps settable), a list or a tag set.
struct Node {
    enum class Kind { Object, Component, Value, List, Tags } kind = Kind::Value;
    mg::GameObject* object = nullptr;
    mg::Behaviour* component = nullptr;
    std::function<mg::Value()> get;
    // Returns an error text, empty on success. Null when the value cannot be set.
    std::function<std::string(const mg::Value&)> set;
    std::function<std::size_t()> count;
    std::function<Node(std::size_t)> at;
    std::vector<mg::GameObject*> tagged;

    mg::Value Read() const;
};

// Resolves a path; on failure returns false with an error that names the failing step.
bool ResolvePath(mg::Engine& engine, std::string_view path, Node& out, std::string& error);

// Splits "a.b.c" into the path before the last member and that member (for `call PATH.Operation`).
bool SplitLastMember(std::string_view path, std::string& head, std::string& last);

// Parses a console value: a number, true/false, none, "text", x,y,z or r,g,b,a, or a path to an object/component.
bool ParseValue(mg::Engine& engine, std::string_view text, mg::Value& out, std::string& error);

// Reads a node for printing: lists as [a, b], tag sets by their count.
std::string FormatNode(const Node& n);

}  // namespace app
