#include "app/console.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/console_path.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace app {

using mg::Value;

namespace {

constexpr double kTolerance = 1e-4;

// Splits a line into words; double-quoted parts (with \" inside) stay in their word, quotes kept.
std::vector<std::string> Words(std::string_view line, std::string& error) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            cur += c;
            if (c == '\\' && i + 1 < line.size()) cur += line[++i];
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') {
            quoted = true;
            cur += c;
            any = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (quoted) error = "unclosed quote";
    if (any) out.push_back(cur);
    return out;
}

// Drops a comment: '#' outside quotes.
std::string_view StripComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        else if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

bool ParseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

bool ParseCount(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

// Compares an actual value with an expected one; false with `why` when the types cannot be compared.
bool Compare(const Value& actualValue, const std::string& op, const Value& expected, bool& holds, std::string& why) {
    // An asset (material, clip, texture) compares with a "text" by its name, as scene files name it.
    Value actual = actualValue;
    auto asset = std::get_if<const mg::Asset*>(&actualValue);
    if (asset && *asset && std::holds_alternative<std::string>(expected)) actual = (*asset)->name;
    double a, b;
    bool numeric = !std::holds_alternative<bool>(actual) && !std::holds_alternative<bool>(expected) &&
                   mg::AsNumber(actual, a) && mg::AsNumber(expected, b);
    if (numeric) {
        bool eq = std::fabs(a - b) <= kTolerance;
        if (op == "==") holds = eq;
        else if (op == "!=") holds = !eq;
        else if (op == "<") holds = a < b && !eq;
        else if (op == "<=") holds = a < b || eq;
        else if (op == ">") holds = a > b && !eq;
        else if (op == ">=") holds = a > b || eq;
        return true;
    }
    auto sa = std::get_if<std::string>(&actual);
    auto sb = std::get_if<std::string>(&expected);
    if (sa && sb) {
        if (op == "==") holds = *sa == *sb;
        else if (op == "!=") holds = *sa != *sb;
        else if (op == "<") holds = *sa < *sb;
        else if (op == "<=") holds = *sa <= *sb;
        else if (op == ">") holds = *sa > *sb;
        else holds = *sa >= *sb;
        return true;
    }
    if (op != "==" && op != "!=") {
        why = "only == and != compare " + mg::FormatValue(actual) + " with " + mg::FormatValue(expected);
        return false;
    }
    bool eq;
    auto va = std::get_if<mg::Vec3>(&actual);
    auto vb = std::get_if<mg::Vec3>(&expected);
    if (va && vb) {
        eq = std::fabs(va->x - vb->x) <= kTolerance && std::fabs(va->y - vb->y) <= kTolerance &&
             std::fabs(va->z - vb->z) <= kTolerance;
    } else if (actual.index() == expected.index() && (std::holds_alternative<mg::GameObject*>(actual) ||
                                                      std::holds_alternative<mg::Behaviour*>(actual))) {
        eq = actual == expected;  // the same object, not one of the same name
    } else if (actual.index() == expected.index()) {
        eq = mg::FormatValue(actual) == mg::FormatValue(expected);
    } else if (std::holds_alternative<std::monostate>(expected)) {
        eq = mg::FormatValue(actual) == "none";
    } else {
        why = "cannot compare " + mg::FormatValue(actual) + " with " + mg::FormatValue(expected);
        return false;
    }
    holds = op == "==" ? eq : !eq;
    return true;
}

bool IsOp(const std::string& s) {
    return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

Console::Result Error(std::string m) { return {Console::Status::Error, std::move(m)}; }
Console::Result Failed(std::string m) { return {Console::Status::ExpectFailed, std::move(m)}; }
Console::Result Ok() { return {}; }

}  // namespace

Console::Console(mg::Engine& engine) : engine_(engine) {
    print = [](const std::string& s) { std::cout << s << '\n' << std::flush; };
    runFrame = [this](float dt) { engine_.Frame(dt); };
}

Console::Result Console::Execute(std::string_view rawLine) {
    std::string error;
    std::string_view line = StripComment(rawLine);
    auto w = Words(line, error);
    if (!error.empty()) return Error(error);
    if (w.empty()) return Ok();
    const std::string& cmd = w[0];
    auto want = [&](std::size_t n, const char* usage) { return w.size() == n ? std::string() : std::string("usage: ") + usage; };

    if (cmd == "echo") {
        auto pos = line.find("echo");
        std::string_view rest = line.substr(pos + 4);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.remove_suffix(1);
        print(std::string(rest));
        return Ok();
    }
    if (cmd == "screenshot") {
        if (auto u = want(2, "screenshot FILE"); !u.empty()) return Error(u);
        std::string file = w[1];
        if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
        if (!screenshot) {
            print("no window: screenshot " + file + " skipped");
            return Ok();
        }
        if (auto e = screenshot(file); !e.empty()) return Error("screenshot " + file + ": " + e);
        return Ok();
    }
    if (cmd == "load") {
        if (auto u = want(2, "load N|NAME"); !u.empty()) return Error(u);
        long long n;
        int index = ParseCount(w[1], n) ? static_cast<int>(n) : engine_.assets.BuildIndexOf(w[1]);
        if (index < 0) return Error("no scene named \"" + w[1] + "\" in the build list");
        mg::DataError err;
        if (!engine_.LoadSceneNow(index, err)) return Error("cannot load scene " + w[1] + ": " + err.Message());
        return Ok();
    }
    if (cmd == "frames" || cmd == "seconds") {
        if (auto u = want(2, cmd == "frames" ? "frames N" : "seconds S"); !u.empty()) return Error(u);
        long long frames = 0;
        if (cmd == "frames") {
            if (!ParseCount(w[1], frames)) return Error("frames takes a whole number >= 0");
        } else {
            double s;
            if (!ParseNumber(w[1], s) || s < 0) return Error("seconds takes a number >= 0");
            frames = static_cast<long long>(std::ceil(s / frameTime - 1e-9));
        }
        for (long long i = 0; i < frames; ++i) runFrame(static_cast<float>(frameTime));
        return Ok();
    }
    if (cmd == "dt") {
        if (auto u = want(2, "dt SECONDS"); !u.empty()) return Error(u);
        double s;
        if (!ParseNumber(w[1], s) || s <= 0 || s > 1) return Error("dt takes a number of seconds above 0, at most 1");
        frameTime = s;
        return Ok();
    }
    if (cmd == "get") {
        if (auto u = want(2, "get PATH"); !u.empty()) return Error(u);
        Node n;
        if (!ResolvePath(engine_, w[1], n, error)) return Error(w[1] + ": " + error);
        print(w[1] + " = " + FormatNode(n));
        return Ok();
    }
    if (cmd == "set") {
        if (auto u = want(3, "set PATH VALUE"); !u.empty()) return Error(u);
        Node n;
        if (!ResolvePath(engine_, w[1], n, error)) return Error(w[1] + ": " + error);
        if (!n.set) return Error(w[1] + " cannot be set");
        Value v;
        if (!ParseValue(engine_, w[2], v, error)) return Error(error);
        if (auto e = n.set(v); !e.empty()) return Error(w[1] + ": " + e);
        return Ok();
    }
    if (cmd == "call") {
        if (w.size() != 2 && w.size() != 3) return Error("usage: call PATH.Operation [ARG]");
        std::string head, opName;
        if (!SplitLastMember(w[1], head, opName)) return Error("usage: call PATH.Operation [ARG]");
        Node n;
        if (!ResolvePath(engine_, head, n, error)) return Error(head + ": " + error);
        mg::Behaviour* target = nullptr;
        const mg::OpInfo* op = nullptr;
        if (n.kind == Node::Kind::Value) {
            Value v = n.get();
            if (auto o = std::get_if<mg::GameObject*>(&v)) {
                n.kind = Node::Kind::Object;
                n.object = *o;
            } else if (auto c = std::get_if<mg::Behaviour*>(&v)) {
                n.kind = Node::Kind::Component;
                n.component = *c;
            }
        }
        if (n.kind == Node::Kind::Component && n.component) {
            target = n.component;
            op = target->type().Op(opName);
        } else if (n.kind == Node::Kind::Object && n.object) {
            for (auto& c : n.object->components())
                if ((op = c->type().Op(opName))) {
                    target = c.get();
                    break;
                }
        } else {
            return Error(head + " is not a component or object");
        }
        if (!op) return Error(head + " has no operation " + opName);
        double arg = 0;
        if (w.size() == 3) {
            if (op->arg == mg::ArgKind::None) return Error(opName + " takes no argument");
            if (!ParseNumber(w[2], arg)) return Error(opName + " takes a number");
            if (op->arg == mg::ArgKind::Int && std::floor(arg) != arg) return Error(opName + " takes an integer");
        }
        op->call(target, arg);
        return Ok();
    }
    if (cmd == "click" || cmd == "down" || cmd == "up") {
        if (auto u = want(2, (cmd + " PATH").c_str()); !u.empty()) return Error(u);
        Node n;
        if (!ResolvePath(engine_, w[1], n, error)) return Error(w[1] + ": " + error);
        if (n.kind == Node::Kind::Value) {  // a reference field: its object or component
            Value v = n.get();
            if (auto o = std::get_if<mg::GameObject*>(&v); o && *o) {
                n.kind = Node::Kind::Object;
                n.object = *o;
            } else if (auto c = std::get_if<mg::Behaviour*>(&v); c && *c) {
                n.kind = Node::Kind::Component;
                n.component = *c;
            }
        }
        mg::GameObject* go = n.kind == Node::Kind::Object ? n.object
                             : n.kind == Node::Kind::Component ? n.component->gameObject()
                                                                : nullptr;
        auto* button = go ? go->GetComponent<mg::Button>() : nullptr;
        if (!button) return Error(w[1] + " has no Button");
        if (cmd == "up") {
            button->Release();
            return Ok();
        }
        if (!button->Clickable()) {
            print("not clickable " + w[1]);
            return Ok();
        }
        if (cmd == "click") button->Click();
        else button->Press();
        return Ok();
    }
    if (cmd == "axis") {
        if (auto u = want(3, "axis NAME VALUE"); !u.empty()) return Error(u);
        double v;
        if (!ParseNumber(w[2], v)) return Error("axis takes a number");
        engine_.input.SetAxis(w[1], static_cast<float>(v));
        return Ok();
    }
    if (cmd == "pointer") {
        if (w.size() != 2 || (w[1] != "down" && w[1] != "up")) return Error("usage: pointer down|up");
        if (w[1] == "down") engine_.input.PointerDown();
        else engine_.input.PointerUp();
        return Ok();
    }
    if (cmd == "pointerx") {
        if (auto u = want(2, "pointerx VALUE"); !u.empty()) return Error(u);
        double v;
        if (!ParseNumber(w[1], v)) return Error("pointerx takes a number");
        engine_.input.SetPointerX(static_cast<float>(v));
        return Ok();
    }
    if (cmd == "journal") {
        if (w.size() == 2 && w[1] == "clear") {
            engine_.journal.Clear();
            return Ok();
        }
        if (w.size() != 1) return Error("usage: journal | journal clear");
        for (auto& e : engine_.journal.entries()) print(e.detail.empty() ? e.kind : e.kind + " " + e.detail);
        engine_.journal.Clear();
        return Ok();
    }
    if (cmd == "expect") {
        // expect journal KIND OP N, or expect journal KIND "DETAIL" OP N (entries of that kind with that detail).
        if ((w.size() == 5 || w.size() == 6) && w[1] == "journal") {
            const bool detailed = w.size() == 6;
            const std::string& op = w[detailed ? 4 : 3];
            const std::string& number = w[detailed ? 5 : 4];
            if (!IsOp(op)) return Error("unknown comparison " + op);
            long long n;
            if (!ParseCount(number, n)) return Error("expect journal KIND OP N takes a whole number");
            std::string detail;
            if (detailed) {
                Value d;
                if (!ParseValue(engine_, w[3], d, error) || !std::holds_alternative<std::string>(d))
                    return Error("expect journal KIND \"DETAIL\" OP N takes the detail in double quotes");
                detail = std::get<std::string>(d);
            }
            int count = 0;
            for (const auto& e : engine_.journal.entries())
                if (e.kind == w[2] && (!detailed || e.detail == detail)) ++count;
            bool holds = false;
            std::string why;
            Compare(Value{count}, op, Value{static_cast<int>(n)}, holds, why);
            if (!holds) {
                std::string what = "expect journal " + w[2] + (detailed ? " " + w[3] : "");
                return Failed(what + " " + op + " " + number + ": there are " + std::to_string(count));
            }
            return Ok();
        }
        if (w.size() != 4) return Error("usage: expect PATH OP VALUE | expect journal KIND [\"DETAIL\"] OP N");
        if (!IsOp(w[2])) return Error("unknown comparison " + w[2]);
        Node n;
        if (!ResolvePath(engine_, w[1], n, error)) return Error(w[1] + ": " + error);
        Value expected;
        if (!ParseValue(engine_, w[3], expected, error)) return Error(error);
        Value actual = n.Read();
        bool holds = false;
        std::string why;
        if (!Compare(actual, w[2], expected, holds, why)) return Error(w[1] + ": " + why);
        if (!holds) return Failed("expect " + w[1] + " " + w[2] + " " + w[3] + ": actual " + FormatNode(n));
        return Ok();
    }
    return Error("unknown command \"" + cmd + "\"");
}

int Console::RunScript(std::istream& in, const std::string& fileName) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        Result r = Execute(line);
        if (r.status == Status::Ok) continue;
        std::string where = fileName + ":" + std::to_string(lineNo) + ": ";
        if (r.status == Status::ExpectFailed) {
            print("FAIL " + where + r.message);
            return 1;
        }
        print(where + r.message);
        return 2;
    }
    return 0;
}

}  // namespace app
