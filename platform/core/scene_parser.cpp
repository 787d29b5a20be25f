// The scene text parser: tokens from the lexer, a recursive descent into a SceneDoc.
//
// Sections, in file order:
//   word tables and number formatting   keywords, functions, operator precedence, messages
//   parse state helpers                 NodeBody, LoopVariable, BlockLabel, Nesting
//   SceneParser: tokens and errors      nextToken, fail*, the node count limit
//   SceneParser: blocks                 top level, settings, fields, object/instance/override
//   SceneParser: repeat                 loop ranges, expansion, skipping a block
//   SceneParser: values                 words, colours, tuples, lists, bound calls
//   SceneParser: strings                escapes and ${...} interpolation
//   SceneParser: expressions            precedence climbing, unary, functions
//   files and the format line           readFile, the "format <version>" line, entry points
#include "platform/core/scene_parser.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/number_text.h"
#include "platform/core/scene_lexer.h"

namespace engine {
namespace {

using scene_text::Lexer;
using scene_text::LexError;
using scene_text::Token;
using scene_text::TokenKind;

constexpr double kPi = 3.14159265358979323846;
// Loop bounds beyond this are typing mistakes; the limit also keeps counts exact in a double.
constexpr double kMaxLoopBound = 1e9;

// parseFunctionCall has a branch for each of these names except sqrt, which is its final else. A
// name added here without a branch there would be computed as a square root.
bool isFunctionName(std::string_view word) {
    return word == "sin" || word == "cos" || word == "sqrt" || word == "abs" || word == "floor" || word == "min" || word == "max";
}

// Only checkLoopVariableName asks this; the statement parsers compare the words themselves. A new
// keyword therefore has to be added both here and at the place that parses it.
bool isKeyword(std::string_view word) {
    return word == "true" || word == "false" || word == "none" || word == "object" || word == "instance" || word == "repeat" ||
           word == "override" || word == "settings" || word == "as" || word == "in";
}

// "name" is left out on purpose: parseProperty deals with it apart, because instances and
// overrides may set it while an object may not.
bool isObjectProperty(std::string_view word) {
    return word == "tag" || word == "layer" || word == "active" || word == "position" || word == "rotation" || word == "scale";
}

// Must list the same kinds that precedence() gives a nonzero level. parseWord and parseGroup use
// it to refuse an operator after something that is not a number, where parseBinaryRest is not
// called.
bool isArithmeticOperator(TokenKind kind) {
    return kind == TokenKind::Plus || kind == TokenKind::Minus || kind == TokenKind::Star || kind == TokenKind::Slash ||
           kind == TokenKind::Percent;
}

// 0 means "not a binary operator". parseBinaryRest stops on it, so a comma, bracket, newline or
// word ends an expression without being consumed.
int precedence(TokenKind kind) {
    switch (kind) {
        case TokenKind::Plus:
        case TokenKind::Minus: return 1;
        case TokenKind::Star:
        case TokenKind::Slash:
        case TokenKind::Percent: return 2;
        default: return 0;
    }
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Quotes source text for a message, cut short so a runaway token cannot flood the log.
std::string excerpt(std::string_view text) {
    constexpr std::size_t kMax = 40;
    if (text.size() <= kMax) return std::string(text);
    return std::string(text.substr(0, kMax)) + "...";
}

// Whole numbers print without decimals, others with up to 6 significant digits.
std::string formatNumber(double value) {
    char buffer[40];
    std::to_chars_result result;
    // The limit keeps the cast to long long in range and sends infinities to the other branch.
    // Interpolated strings use this as well as messages: with i = 3, "Tree ${i}" becomes "Tree 3"
    // and "${i / 2}" becomes "1.5", so a change here also changes object names.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    } else {
        result = formatGeneral(buffer, buffer + sizeof buffer, value, 6);
    }
    return std::string(buffer, result.ptr);
}

// Degrees; whole multiples of 90 give exact results, so cos(90) is 0 and not 6e-17.
double sinDegrees(double degrees) {
    // fmod keeps the sign of its first operand, so turn lies strictly between -360 and 360 and may
    // be negative.
    const double turn = std::fmod(degrees, 360.0);
    if (std::fmod(turn, 90.0) == 0.0) {
        const int quarter = static_cast<int>(turn / 90.0);
        static constexpr double kQuarters[] = {0.0, 1.0, 0.0, -1.0};
        // The double remainder brings a negative quarter into 0..3. For -90 degrees quarter is -1,
        // then (-1 + 4) % 4 = 3, which picks -1.0. For 450 degrees turn is 90, quarter is 1 and
        // the result is 1.0.
        return kQuarters[(quarter % 4 + 4) % 4];
    }
    return std::sin(turn * kPi / 180.0);
}

// Uses cos(x) = sin(x + 90). The angle is reduced before 90 is added, as a huge angle would lose
// the addition to rounding. For 90 degrees this gives 180, quarter 2, exactly 0.
double cosDegrees(double degrees) { return sinDegrees(std::fmod(degrees, 360.0) + 90.0); }

// The lexer of an interpolation sees only the text between the braces, so its End token is the
// place where the user wrote '}'. Naming it "end of file" there would mislead.
std::string describe(const Token& token, bool inInterpolation) {
    switch (token.kind) {
        case TokenKind::End: return inInterpolation ? "'}'" : "end of file";
        case TokenKind::Newline: return "end of line";
        case TokenKind::Ident: return "'" + excerpt(token.text) + "'";
        case TokenKind::Number: return "number " + excerpt(token.text);
        case TokenKind::String: return "string \"" + excerpt(token.text) + "\"";
        case TokenKind::Colour: return "colour #" + std::string(token.text);
        case TokenKind::RefPath: return "reference @" + excerpt(token.text);
        case TokenKind::At: return "'@'";
        case TokenKind::Error: return "'" + excerpt(token.text) + "'";
        default: return "'" + std::string(token.text) + "'";
    }
}

std::string lexErrorMessage(const Token& token) {
    const std::string text = excerpt(token.text);
    switch (token.error) {
        case LexError::UnterminatedString: return "unterminated string: expected '\"' before the end of the line";
        case LexError::BadCharacter: return "unexpected character '" + text + "'";
        case LexError::BadNumber: return "bad number '" + text + "'";
        case LexError::NumberOutOfRange: return "number '" + text + "' is out of range";
        case LexError::BadColour: return "bad colour '" + text + "': expected #rrggbb or #rrggbbaa";
        case LexError::EmptyRef: return "expected an object path or a quoted path after '@'";
        case LexError::None: break;
    }
    return "unexpected '" + text + "'";
}

// What a block of object syntax may hold; decides which statements are allowed in it.
enum class BlockKind { Object, Instance, Override, Repeat };

// Where the statements of an object, instance, override or repeat body go. A repeat body
// holds only nodes, so its property and component targets are null.
struct NodeBody {
    // Tells the statement parsers what is allowed. overrides is set for Instance alone, so the
    // kind has to be checked before that pointer is used.
    BlockKind kind;
    std::vector<FieldAssign>* properties;
    std::vector<ComponentDecl>* components;
    std::vector<NodeDecl>* children;
    std::vector<OverrideDecl>* overrides;
};

// The name is a view into the source text, which must stay alive as long as the parser. The line
// is that of the declaration and is quoted when an inner loop tries to reuse the name.
struct LoopVariable {
    std::string_view name;
    double value = 0.0;
    int line = 0;
};

// Names a block in messages ("object \"Main Camera\"", "component 'Camera'"); built only
// when a message needs it.
struct BlockLabel {
    std::string_view kind;
    // Points at a string in the declaration being parsed, so the label must not outlive it. Null
    // for blocks without a name, such as settings, repeat and struct values.
    const std::string* name = nullptr;
    char quote = '"';
};

std::string describe(const BlockLabel& label) {
    std::string text(label.kind);
    if (label.name) text += std::string(" ") + label.quote + excerpt(*label.name) + label.quote;
    return text;
}

// Moves the finished items of a scratch vector into their final, exactly sized vector. Building in
// reused scratch space and moving out once keeps the doc free of spare capacity, which for a
// large file is most of its memory and much of its parse time.
template <class T>
void moveInto(std::vector<T>& scratch, std::vector<T>& target) {
    // Returning early leaves an empty target without an allocation. Otherwise items are appended
    // after whatever the target holds, and clear() keeps the capacity of the scratch vector for
    // the next block at the same depth.
    if (scratch.empty()) return;
    target.reserve(target.size() + scratch.size());
    for (T& item : scratch) target.push_back(std::move(item));
    scratch.clear();
}

// Counts one level of nesting for as long as it lives.
class Nesting {
public:
    // Pre-increment yields the counter itself, so the reference binds to the parser's own depth
    // and the destructor lowers that one. The level is already counted when the tooDeep() test
    // after it runs.
    explicit Nesting(int& depth) : depth_(++depth) {}
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

// Recursive descent over the token stream. Every parse function returns false after recording
// the (first and only) error; callers pass the false straight up.
class SceneParser {
public:
    // The text must outlive the parser: parse functions keep views of token text after moving on,
    // and loop variable names stay in use for a whole repeat. The scratch tables get their full
    // number of levels here and are not resized later, so references to one level stay valid while
    // deeper levels are filled.
    SceneParser(std::string_view text, const std::string& file)
        : lexer_(text),
          file_(file),
          fieldScratch_(kScratchLevels),
          componentScratch_(kScratchLevels),
          valueScratch_(kScratchLevels) {}

    // Loads the first token, since every parse function expects cur_ to be the token it starts
    // with. After a failure the outcome carries the file name and exactly one error; whatever was
    // parsed so far stays behind in doc_. Counters and the error are not reset, so a parser serves
    // for one run.
    ParseOutcome run() {
        advance();
        const bool good = parseTopLevel();
        ParseOutcome outcome;
        outcome.doc.file = file_;
        if (good && !error_) {
            outcome.doc.settings = std::move(doc_.settings);
            outcome.doc.roots = std::move(doc_.roots);
        } else {
            outcome.errors.push_back(error_ ? std::move(*error_) : ParseError{pos(cur_.line), "parse failed"});
        }
        return outcome;
    }

private:
    // ---- tokens and errors ----

    void advance() { nextToken(false); }
    // Moves on where a value comes next, so "#" followed by a letter or digit reads as a colour.
    void advanceToValue() { nextToken(true); }
    void nextToken(bool valueExpected) {
        // Inside ( ) and [ ] a value list may run over several lines.
        do {
            // parenDepth_ is tested after the token is read, so callers must change it before they
            // advance. Raising it before stepping past '(' lets a newline right after the bracket
            // be skipped; lowering it before stepping past ')' lets the newline after it end the
            // statement.
            lexer_.next(cur_, valueExpected);
        } while (cur_.kind == TokenKind::Newline && parenDepth_ > 0);
    }

    bool at(TokenKind kind) const { return cur_.kind == kind; }
    bool atWord(std::string_view word) const { return cur_.kind == TokenKind::Ident && cur_.text == word; }
    // After a statement: a separator, the end of the block, or (same line) the next statement.
    bool atStatementEnd() const {
        return at(TokenKind::Newline) || at(TokenKind::Semicolon) || at(TokenKind::Comma) || at(TokenKind::RBrace) ||
               at(TokenKind::End) || at(TokenKind::Ident);
    }
    // Any run of separators counts as one, so blank lines, "a = 1; b = 2" and "{ x = 1, y = 2 }"
    // all go through the same loop in the block parsers.
    void skipSeparators() {
        while (at(TokenKind::Newline) || at(TokenKind::Semicolon) || at(TokenKind::Comma)) advance();
    }

    SourcePos pos(int line) const { return SourcePos{file_, line}; }

    // Keeps the first error and ignores later ones, so a caller higher up cannot replace the
    // precise message with a vaguer one. The result is false in every case, which lets callers
    // write "return fail(...)".
    bool fail(int line, std::string message) {
        if (error_) return false;
        if (!scope_.empty()) {
            // Inside a repeat the same line runs many times; say which run went wrong.
            message += " (in repeat with ";
            for (std::size_t i = 0; i < scope_.size(); ++i) {
                if (i > 0) message += ", ";
                // Outer variables come first, giving for example "unknown variable 'k' (in repeat
                // with i = 2, j = 0)". An error in the header of a repeat names only the enclosing
                // loops, because its own variables are not in scope_ yet.
                message += std::string(scope_[i].name) + " = " + formatNumber(scope_[i].value);
            }
            message += ")";
        }
        error_ = ParseError{pos(line), std::move(message)};
        return false;
    }

    // A token the lexer rejected is reported with the lexer's own reason, and the caller's
    // description is dropped: "bad number" says more than "expected a value".
    bool failExpected(std::string_view what) {
        if (at(TokenKind::Error)) return fail(cur_.line, lexErrorMessage(cur_));
        return fail(cur_.line, "expected " + std::string(what) + ", found " + describe(cur_, inInterpolation_));
    }

    // Reported on the line of the opening brace. The end of the file, where the problem shows up,
    // says nothing about which block was left open.
    bool failUnclosed(int openLine, const BlockLabel& block) {
        return fail(openLine, "'{' of " + describe(block) + " is never closed: expected '}', found end of file");
    }

    // Has to run right after a Nesting is made and before depth_ is used as an index: the scratch
    // tables have levels 0 to kSceneMaxNesting. It also bounds the recursion, and so the stack,
    // for any input.
    bool tooDeep() { return depth_ > kSceneMaxNesting && failTooDeep(); }
    bool failTooDeep() {
        fail(cur_.line, "nesting deeper than " + std::to_string(kSceneMaxNesting) + " levels");
        // Returns true, unlike the other fail functions, because it answers the question tooDeep()
        // asks. Callers turn it into their own false.
        return true;
    }

    // Counts nodes as they are parsed, before they are stored. A repeat parses its body once per
    // run, so one object in a body that runs 100 times counts as 100. An instance counts as one
    // here, whatever its template holds.
    bool countNode(int line) {
        if (++nodeCount_ <= kSceneMaxObjects) return true;
        return fail(line, "more than " + std::to_string(kSceneMaxObjects) + " objects in one file");
    }

    // Names in scope_ are unique, since checkLoopVariableName refuses to hide an outer variable.
    // The returned pointer goes into the vector and must not be kept across a push or resize of
    // scope_.
    const LoopVariable* findVariable(std::string_view name) const {
        for (auto it = scope_.rbegin(); it != scope_.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }

    // ---- blocks ----

    bool parseTopLevel() {
        for (;;) {
            skipSeparators();
            if (at(TokenKind::End)) return true;
            if (at(TokenKind::LBrace)) return failStrayBrace();
            if (!at(TokenKind::Ident)) return failExpected("'object', 'instance', 'repeat' or 'settings'");
            const std::string_view word = cur_.text;
            const int line = cur_.line;
            // The keyword is consumed before the choice is made, so parseObject and the others
            // start at the token after it and receive the line of the keyword as an argument. The
            // last branches need that next token too, to tell a stray property from a stray
            // component.
            advance();
            bool good = false;
            if (word == "object") {
                good = parseObject(line, doc_.roots);
            } else if (word == "instance") {
                good = parseInstance(line, doc_.roots);
            } else if (word == "repeat") {
                good = parseRepeat(line, doc_.roots);
            } else if (word == "settings") {
                good = parseSettings(line);
            } else if (at(TokenKind::Equals)) {
                return fail(line, "property '" + std::string(word) + "' outside an object");
            } else if (at(TokenKind::LBrace)) {
                return fail(line, "component '" + std::string(word) + "' outside an object");
            } else {
                return fail(line, "expected 'object', 'instance', 'repeat' or 'settings', found '" + excerpt(word) + "'");
            }
            if (!good) return false;
        }
    }

    // An object or instance may stand without a body, so a newline after its header already ends
    // the statement. A brace on the next line then belongs to nothing and arrives here.
    bool failStrayBrace() {
        return fail(cur_.line, "unexpected '{': a block opens on the line of its object, component or instance");
    }

    bool parseSettings(int line) {
        // 0 means that no settings block has been seen. The line is stored before the body is
        // parsed, as it serves both as the flag and as the text of the message for a second block.
        if (settingsLine_ != 0) {
            return fail(line, "second 'settings' block; the first is on line " + std::to_string(settingsLine_));
        }
        settingsLine_ = line;
        if (!at(TokenKind::LBrace)) return failExpected("'{' after 'settings'");
        return parseFields(doc_.settings, BlockLabel{"settings"}, 0);
    }

    // "{ name = value ... }" of a component, the settings or a struct value. The closing '}' is
    // consumed with `outerParenDepth` restored, so the token after it is read as its context wants.
    bool parseFields(std::vector<FieldAssign>& fields, const BlockLabel& block, int outerParenDepth) {
        Nesting nesting(depth_);
        if (tooDeep()) return false;
        const int openLine = cur_.line;
        // Holding this reference across parseValue is sound because each nested value or block
        // raises depth_ and fills a vector of its own level. Taking the scratch of a fixed level
        // would mix the fields of an inner struct value with these.
        std::vector<FieldAssign>& scratch = fieldScratch_[depth_];
        scratch.clear();
        advance();
        for (;;) {
            skipSeparators();
            if (at(TokenKind::RBrace)) {
                moveInto(scratch, fields);
                // Must come before advance(). After a struct inside a list, as in "[{ x = 1 }" and
                // a line break, the outer depth is 1 and the newline is skipped. After a component
                // it is 0 and the newline stays as the separator of the next statement.
                parenDepth_ = outerParenDepth;
                advance();
                return true;
            }
            if (at(TokenKind::End)) return failUnclosed(openLine, block);
            if (at(TokenKind::LBrace)) return failStrayBrace();
            if (!at(TokenKind::Ident)) return failExpected("a field name or '}' in " + describe(block));
            const std::string_view name = cur_.text;
            const int line = cur_.line;
            advance();
            if (!at(TokenKind::Equals)) {
                if (at(TokenKind::LBrace)) {
                    return fail(line, "'" + std::string(name) + " { ... }' inside " + describe(block) +
                                          ": only 'field = value' goes here");
                }
                return failExpected("'=' after field '" + std::string(name) + "'");
            }
            // The scratch holds the fields of this block only, so the same name inside a nested
            // struct value, or in another component, is not a duplicate.
            for (const FieldAssign& field : scratch) {
                if (field.name == name) {
                    return fail(line, "field '" + std::string(name) + "' given twice in " + describe(block) + " (first on line " +
                                          std::to_string(field.pos.line) + ")");
                }
            }
            advanceToValue();
            // The entry is added before its value is parsed, so the value is built in place. The
            // reference survives parseValue because nothing else is added at this level until it
            // returns.
            FieldAssign& field = scratch.emplace_back();
            field.name = name;
            field.pos = pos(line);
            if (!parseValue(field.value)) return false;
            // Catches leftovers such as "fov = 60 70", where the value is complete after 60 and a
            // second number follows.
            if (!atStatementEnd()) return failExpected("end of line after the value of '" + field.name + "'");
        }
    }

    // The statements of an object, instance, override or repeat body; cur_ is its '{'.
    bool parseNodeBody(const NodeBody& body, const BlockLabel& block) {
        Nesting nesting(depth_);
        if (tooDeep()) return false;
        const int openLine = cur_.line;
        // Properties and components collect in scratch space and reach the node only at the
        // closing brace. Child nodes take another way: they go straight into the target vector, in
        // the order they are written.
        std::vector<FieldAssign>& properties = fieldScratch_[depth_];
        std::vector<ComponentDecl>& components = componentScratch_[depth_];
        properties.clear();
        components.clear();
        advance();
        for (;;) {
            skipSeparators();
            if (at(TokenKind::RBrace)) {
                // The targets are null for a repeat. Nothing is lost then, since parseProperty and
                // parseComponent refuse their statement before adding to the scratch.
                if (body.properties) moveInto(properties, *body.properties);
                if (body.components) moveInto(components, *body.components);
                advance();
                return true;
            }
            if (at(TokenKind::End)) return failUnclosed(openLine, block);
            if (at(TokenKind::LBrace)) return failStrayBrace();
            if (!at(TokenKind::Ident)) return failExpected("a property, component or object in " + describe(block));
            const std::string_view word = cur_.text;
            const int line = cur_.line;
            advance();
            bool good = false;
            // Tested before the keywords, so a line such as "object = 1" is treated as an
            // assignment and reported as an unknown property, not as an object without a name.
            if (at(TokenKind::Equals)) {
                good = parseProperty(body, properties, word, line);
            } else if (word == "object") {
                good = parseObject(line, *body.children);
            } else if (word == "instance") {
                good = parseInstance(line, *body.children);
            } else if (word == "repeat") {
                good = parseRepeat(line, *body.children);
            } else if (word == "override") {
                // Also guards the dereference on the next line, as body.overrides is null for
                // every other kind of block. An override inside an override is refused by the same
                // test.
                if (body.kind != BlockKind::Instance) return fail(line, "'override' belongs in an instance body");
                good = parseOverride(line, *body.overrides);
            } else if (word == "settings") {
                return fail(line, "'settings' belongs at the top level of the file");
            } else if (at(TokenKind::LBrace)) {
                good = parseComponent(body, components, word, line);
            } else {
                return failExpected("'=' or '{' after '" + excerpt(word) + "'");
            }
            if (!good) return false;
        }
    }

    // Checks go from the block to the name to duplicates, and all of them come before the value is
    // read, so a wrong name is reported even when its value is wrong too. cur_ is the '=' on
    // entry.
    bool parseProperty(const NodeBody& body, std::vector<FieldAssign>& properties, std::string_view name, int line) {
        if (!body.properties) {
            return fail(line, "a repeat body holds only objects, instances and repeats, found property '" + excerpt(name) + "'");
        }
        if (name == "name" && body.kind == BlockKind::Object) {
            return fail(line, "'name' is not a property of an object; its name is written object \"Name\" { ... }");
        }
        // Lets "name" through for instances and overrides; objects were turned away just above.
        // Other words must be in the fixed list, since component fields live in their own blocks.
        if (name != "name" && !isObjectProperty(name)) {
            return fail(line, "unknown object property '" + excerpt(name) + "'; components are written ClassName { ... }");
        }
        for (const FieldAssign& property : properties) {
            if (property.name == name) {
                return fail(line, "property '" + std::string(name) + "' set twice (first on line " +
                                      std::to_string(property.pos.line) + ")");
            }
        }
        advanceToValue();
        FieldAssign& property = properties.emplace_back();
        property.name = name;
        property.pos = pos(line);
        if (!parseValue(property.value)) return false;
        if (!atStatementEnd()) return failExpected("end of line after the value of '" + property.name + "'");
        return true;
    }

    // Two components of the same class in one body are both kept; no check here refuses them. The
    // class name is stored as written, without looking up whether such a class exists.
    bool parseComponent(const NodeBody& body, std::vector<ComponentDecl>& components, std::string_view className, int line) {
        if (!body.components) {
            return fail(line,
                        "a repeat body holds only objects, instances and repeats, found component '" + excerpt(className) + "'");
        }
        ComponentDecl& component = components.emplace_back();
        component.className = className;
        component.pos = pos(line);
        // The label points at the name inside the scratch vector. That holds because no other
        // component is added at this depth before parseFields returns.
        return parseFields(component.fields, BlockLabel{"component", &component.className, '\''}, 0);
    }

    bool parseObject(int line, std::vector<NodeDecl>& out) {
        // Counting first means that a file over the limit stops before another node is stored.
        if (!countNode(line)) return false;
        if (!at(TokenKind::String)) return failExpected("the object name in quotes after 'object'");
        // The reference stays valid while the body is parsed, because nested nodes go into
        // node.children and not into out. Code that added to out before the body is done could
        // move the node and leave the pointers in NodeBody dangling.
        NodeDecl& node = out.emplace_back();
        node.kind = NodeDecl::Kind::Object;
        node.pos = pos(line);
        // Decodes escapes and interpolation, so inside a repeat each run can give its object a
        // different name. It has to happen before advance(), while cur_ is still the string.
        if (!decodeString(cur_, node.name)) return false;
        advance();
        if (at(TokenKind::LBrace)) {
            const NodeBody body{BlockKind::Object, &node.properties, &node.components, &node.children, nullptr};
            return parseNodeBody(body, BlockLabel{"object", &node.name});
        }
        if (!atStatementEnd()) return failExpected("'{' or end of line after object \"" + node.name + "\"");
        return true;
    }

    bool parseInstance(int line, std::vector<NodeDecl>& out) {
        if (!countNode(line)) return false;
        if (!at(TokenKind::String)) return failExpected("the template path in quotes after 'instance'");
        NodeDecl& node = out.emplace_back();
        node.kind = NodeDecl::Kind::Instance;
        node.pos = pos(line);
        if (!decodeString(cur_, node.templatePath)) return false;
        if (node.templatePath.empty()) return fail(line, "empty template path after 'instance'");
        advance();
        // The name given by "as" goes into node.name, while "name = ..." in the body ends up among
        // the properties. Code that reads an instance has to expect either form.
        const bool named = atWord("as");
        if (named) {
            advance();
            if (!at(TokenKind::String)) return failExpected("the instance name in quotes after 'as'");
            if (!decodeString(cur_, node.name)) return false;
            advance();
        }
        if (at(TokenKind::LBrace)) {
            const NodeBody body{BlockKind::Instance, &node.properties, &node.components, &node.children, &node.overrides};
            if (!parseNodeBody(body, BlockLabel{"instance", &node.templatePath})) return false;
        } else if (!atStatementEnd()) {
            return failExpected("'{' or end of line after instance \"" + node.templatePath + "\"");
        }
        // Done after the body, because only then is it known whether a name property was given as
        // well. The error points at the property and not at the header.
        if (named) {
            for (const FieldAssign& property : node.properties) {
                if (property.name == "name") {
                    return fail(property.pos.line, "instance named twice: by 'as' and by 'name ='");
                }
            }
        }
        return true;
    }

    // Unlike an object or instance, an override must have a body. Only the path text is recorded;
    // whether an object exists at that path is not checked while parsing.
    bool parseOverride(int line, std::vector<OverrideDecl>& out) {
        if (!at(TokenKind::String)) return failExpected("the object path in quotes after 'override'");
        OverrideDecl& change = out.emplace_back();
        change.pos = pos(line);
        if (!decodeString(cur_, change.path)) return false;
        if (change.path == ".") change.path.clear();  // both "" and "." name the instance root
        advance();
        if (!at(TokenKind::LBrace)) return failExpected("'{' after override \"" + change.path + "\"");
        const NodeBody body{BlockKind::Override, &change.properties, &change.components, &change.children, nullptr};
        return parseNodeBody(body, BlockLabel{"override", &change.path});
    }

    // ---- repeat ----

    struct LoopRange {
        // A view into the source text, like the name in LoopVariable, which later receives a copy
        // of it.
        std::string_view name;
        int line = 0;
        double start = 0.0;
        long long count = 0;
    };

    // "repeat i in a..b, j in c..d { ... }": runs the body once per combination, the first variable
    // outermost. The body is parsed again for every run, with the variables bound, which expands it
    // without building an intermediate tree.
    bool parseRepeat(int line, std::vector<NodeDecl>& out) {
        std::vector<LoopRange> ranges;
        for (;;) {
            if (!at(TokenKind::Ident)) {
                return failExpected(ranges.empty() ? "a loop variable name after 'repeat'" : "a loop variable name after ','");
            }
            LoopRange& range = ranges.emplace_back();
            range.name = cur_.text;
            range.line = cur_.line;
            // Looks at the name before the bounds are read, so a bad name is reported ahead of any
            // mistake in its range.
            if (!checkLoopVariableName(ranges)) return false;
            advance();
            if (!atWord("in")) return failExpected("'in' after loop variable '" + std::string(range.name) + "'");
            advance();
            double first = 0.0;
            double last = 0.0;
            // The variables of this header are not in scope yet, so in "repeat i in 0..3, j in
            // 0..i" the second bound fails with an unknown variable i. Variables of enclosing
            // repeats do work, and as the inner header is parsed again on each outer run, its
            // range can differ from run to run.
            if (!parseExpression(first)) return false;
            if (!at(TokenKind::DotDot)) {
                return failExpected("'..' between the bounds of '" + std::string(range.name) + "'");
            }
            advance();
            if (!parseExpression(last)) return false;
            // Both bounds are checked here, before any cast, so the difference is at most 2e9,
            // exact in a double and well within long long.
            if (first != std::trunc(first) || last != std::trunc(last) || std::fabs(first) > kMaxLoopBound ||
                std::fabs(last) > kMaxLoopBound) {
                return fail(range.line, "the bounds of '" + std::string(range.name) +
                                            "' must be whole numbers up to 1e9, found " + formatNumber(first) + ".." +
                                            formatNumber(last));
            }
            range.start = first;
            // The upper bound is not included: 0..3 runs for 0, 1 and 2. Equal or descending
            // bounds, such as 3..3 or 5..2, are not an error and give zero runs.
            range.count = last > first ? static_cast<long long>(last - first) : 0;
            if (!at(TokenKind::Comma)) break;
            advance();
        }
        if (!at(TokenKind::LBrace)) return failExpected("'{' after the repeat ranges");

        long long runs = 1;
        for (const LoopRange& range : ranges) {
            // Must come before the limit check below, which divides by each count. One empty range
            // makes the whole product empty, so the body is skipped even if another range is huge.
            if (range.count == 0) return skipBlock();
        }
        for (const LoopRange& range : ranges) {
            // Divides instead of multiplying, so the product is not formed when it would be too
            // large. If the limit were 1000, with runs at 20 and a count of 60, 1000 / 60 is 16
            // and 20 > 16 is refused; 16 runs would pass, giving 960.
            if (runs > kSceneMaxRepeatRuns / range.count) {
                return fail(line, "repeat runs its body more than " + std::to_string(kSceneMaxRepeatRuns) + " times");
            }
            runs *= range.count;
        }
        // Adds up over the whole file, with an inner repeat counted again on every outer run: 10
        // outer runs of an inner repeat of 5 add 10 + 10 * 5 = 60. This also bounds repeats whose
        // bodies create no nodes, which countNode would not see.
        repeatRuns_ += runs;
        if (repeatRuns_ > kSceneMaxRepeatRunsPerFile) {
            return fail(line, "repeat bodies run more than " + std::to_string(kSceneMaxRepeatRunsPerFile) + " times in one file");
        }

        // Saves the position at the opening brace. The lexer is already one token ahead of cur_,
        // so both are needed to return to it.
        const Lexer bodyLexer = lexer_;
        const Token bodyOpen = cur_;
        // An index and not a pointer, because nested repeats push onto scope_ while the body runs
        // and may move its storage.
        const std::size_t scopeBase = scope_.size();
        for (const LoopRange& range : ranges) scope_.push_back(LoopVariable{range.name, range.start, range.line});
        std::vector<long long> step(ranges.size(), 0);
        const NodeBody body{BlockKind::Repeat, nullptr, nullptr, &out, nullptr};
        const BlockLabel block{"repeat"};
        for (long long run = 0; run < runs; ++run) {
            for (std::size_t i = 0; i < ranges.size(); ++i) {
                scope_[scopeBase + i].value = ranges[i].start + static_cast<double>(step[i]);
            }
            // Rewinds to the '{' before each run. The last run is not rewound, which leaves cur_
            // just behind the closing brace, where the caller goes on.
            lexer_ = bodyLexer;
            cur_ = bodyOpen;
            if (!parseNodeBody(body, block)) return false;
            // Odometer: the last variable turns fastest.
            for (std::size_t i = ranges.size(); i-- > 0;) {
                // Stops at the first variable that has not reached its count; one that has goes
                // back to 0 and carries to the variable on its left. With i in 0..2 and j in 0..3
                // the runs are (0,0), (0,1), (0,2), (1,0), (1,1), (1,2).
                if (++step[i] < ranges[i].count) break;
                step[i] = 0;
            }
        }
        // Removes this repeat's variables, so statements after it cannot see them and a later
        // repeat may use the same names.
        scope_.resize(scopeBase);
        return true;
    }

    // The newest of `ranges` may not reuse a keyword, a function or a visible variable.
    bool checkLoopVariableName(const std::vector<LoopRange>& ranges) {
        const LoopRange& range = ranges.back();
        const std::string name(range.name);
        // A variable named true or none could not be read back, since parseWord tests those words
        // first. One named sin would hide the function, as variables are looked up before function
        // names.
        if (isKeyword(name) || isFunctionName(name)) {
            return fail(range.line, "'" + name + "' cannot be a loop variable: it is a keyword or function");
        }
        if (const LoopVariable* outer = findVariable(range.name)) {
            return fail(range.line, "loop variable '" + name + "' hides the loop variable of the same name on line " +
                                        std::to_string(outer->line));
        }
        // findVariable cannot see these names, because the variables of a header enter scope_ only
        // after all its ranges are read. This loop catches "repeat i in 0..2, i in 0..3".
        for (std::size_t i = 0; i + 1 < ranges.size(); ++i) {
            if (ranges[i].name == range.name) return fail(range.line, "loop variable '" + name + "' given twice");
        }
        return true;
    }

    // Passes over the body of a repeat that runs zero times, matching braces. Its strings and
    // characters are still checked, but nothing is evaluated, as the variables have no value.
    bool skipBlock() {
        // cur_ is the opening brace itself, so the first pass through the loop raises the count
        // from 0 to 1, and the matching '}' brings it back to 0. Nodes inside are neither built
        // nor counted towards the file's limits.
        const int openLine = cur_.line;
        int braces = 0;
        int brackets = 0;
        for (;;) {
            switch (cur_.kind) {
                case TokenKind::LBrace: ++braces; break;
                case TokenKind::RBrace:
                    if (--braces == 0) {
                        advance();
                        return true;
                    }
                    break;
                case TokenKind::LParen:
                case TokenKind::LBracket: ++brackets; break;
                case TokenKind::RParen:
                // A stray closing bracket leaves the count at 0. Going negative would make a later
                // opening bracket look closed and change how commas are read.
                case TokenKind::RBracket: brackets -= brackets > 0 ? 1 : 0; break;
                case TokenKind::End: return failUnclosed(openLine, BlockLabel{"repeat"});
                case TokenKind::Error:
                    // A colour is only known to be one where the parser wants a value.
                    if (cur_.error != LexError::BadColour) return failExpected("");
                    break;
                default: break;
            }
            // Stands in for the choice between advance() and advanceToValue() that the real parse
            // functions make. A comma announces a value only within brackets; elsewhere in a body
            // it separates statements.
            const bool value = at(TokenKind::Equals) || at(TokenKind::LParen) || at(TokenKind::LBracket) ||
                               (at(TokenKind::Comma) && brackets > 0);
            nextToken(value);
        }
    }

    // ---- values ----

    bool parseValue(Value& value) {
        // Gives each value a depth of its own, which also picks the scratch vector for its tuple
        // or list items.
        Nesting nesting(depth_);
        if (tooDeep()) return false;
        value.pos = pos(cur_.line);
        switch (cur_.kind) {
            case TokenKind::Number:
            case TokenKind::Minus:
            // Arithmetic is worked out while parsing, so the document holds the finished number
            // and no trace of the expression. "-2 * 3" is stored as -6.
            case TokenKind::Plus: value.kind = Value::Kind::Number; return parseExpression(value.number);
            case TokenKind::String:
                value.kind = Value::Kind::String;
                if (!decodeString(cur_, value.text)) return false;
                advance();
                return true;
            case TokenKind::Colour: return parseColour(value);
            case TokenKind::RefPath:
                value.kind = Value::Kind::Ref;
                value.ref.path = cur_.text;
                advance();
                return parseCallTail(value);
            case TokenKind::At: {
                const int line = cur_.line;
                advance();
                if (!at(TokenKind::String)) return failExpected("an object path in quotes after '@'");
                value.kind = Value::Kind::Ref;
                if (!decodeString(cur_, value.ref.path)) return false;
                if (value.ref.path.empty()) return fail(line, "empty object path after '@'");
                advance();
                return parseCallTail(value);
            }
            case TokenKind::LParen: return parseGroup(value);
            case TokenKind::LBracket: return parseList(value);
            case TokenKind::LBrace: {
                value.kind = Value::Kind::Struct;
                const int outer = parenDepth_;
                // The outer depth is handed to parseFields, which puts it back at the closing
                // brace. Without the reset, a struct inside a list would lose its newlines and
                // fields on separate lines would run together.
                parenDepth_ = 0;  // fields in braces are separated by newlines again
                return parseFields(value.fields, BlockLabel{"struct value"}, outer);
            }
            case TokenKind::Ident: return parseWord(value);
            default: return failExpected("a value");
        }
    }

    // true, false, none, an expression that starts with a variable or function, or an Ident.
    bool parseWord(Value& value) {
        const std::string_view word = cur_.text;
        const int line = cur_.line;
        if (word == "true" || word == "false") {
            value.kind = Value::Kind::Bool;
            value.boolean = word == "true";
            advance();
            return true;
        }
        if (word == "none") {
            value.kind = Value::Kind::None;
            advance();
            return true;
        }
        // The word must not be consumed before this test, because parseExpression starts from cur_
        // and reads the variable itself.
        if (findVariable(word)) {
            value.kind = Value::Kind::Number;
            return parseExpression(value.number);
        }
        advance();
        if (at(TokenKind::LParen)) {
            if (!isFunctionName(word)) return fail(line, "unknown function '" + excerpt(word) + "'");
            value.kind = Value::Kind::Number;
            // The function name is already consumed, so parseExpression cannot start over. The
            // call supplies the left operand and parseBinaryRest folds what follows: "max(1, 2) *
            // 3" gives 2, then 6.
            return parseFunctionCall(word, line, value.number) && parseBinaryRest(value.number, 1);
        }
        // A bare word is accepted as an Ident, but one followed by an operator was surely meant as
        // a number. This gives "n * 2" a message about the unknown variable n, not one about the
        // stray '*'.
        if (isArithmeticOperator(cur_.kind)) return fail(line, "unknown variable '" + excerpt(word) + "'");
        value.kind = Value::Kind::Ident;
        value.text = word;
        return true;
    }

    // Turns a colour into a tuple of four numbers from 0 to 1, so later code sees no difference
    // from one written in parentheses. Each channel takes the position of the whole colour.
    bool parseColour(Value& value) {
        value.kind = Value::Kind::Tuple;
        const std::string_view digits = cur_.text;
        value.items.resize(4);
        for (std::size_t i = 0; i < 4; ++i) {
            Value& channel = value.items[i];
            channel.kind = Value::Kind::Number;
            channel.pos = value.pos;
            unsigned byte = 255;
            // Two hex digits per channel; one without digits keeps 255. "#ff8000" gives 1, 128 /
            // 255 (about 0.502), 0 and an alpha of 1. The result of from_chars is not tested, so
            // the digits must have been checked by the lexer.
            if (i * 2 < digits.size()) std::from_chars(digits.data() + i * 2, digits.data() + i * 2 + 2, byte, 16);
            channel.number = byte / 255.0;
        }
        advance();
        return true;
    }

    // "( ... )" as a value: a tuple when it holds a comma, else a parenthesised expression.
    bool parseGroup(Value& value) {
        const int line = cur_.line;
        ++parenDepth_;
        advanceToValue();
        if (at(TokenKind::RParen)) return fail(line, "empty parentheses: expected a value");
        // Kept apart until the next token shows whether this is a tuple or a parenthesised number,
        // as value is filled differently in the two cases.
        Value first;
        if (!parseValue(first)) return false;
        if (at(TokenKind::RParen)) {
            --parenDepth_;
            advance();
            if (first.kind != Value::Kind::Number) {
                return fail(line, "parentheses around a single value hold a number; a tuple needs a comma: (a, b)");
            }
            value.kind = Value::Kind::Number;
            value.number = first.number;
            // The group was only the left operand. For "(2 + 1) * 3" first is 3, and the rest of
            // the expression is folded here to 9.
            return parseBinaryRest(value.number, 1);
        }
        if (!at(TokenKind::Comma)) return failExpected("',' or ')'");
        value.kind = Value::Kind::Tuple;
        std::vector<Value>& items = valueScratch_[depth_];
        items.clear();
        items.push_back(std::move(first));
        while (at(TokenKind::Comma)) {
            advanceToValue();
            // A trailing comma is allowed, and it makes "(1,)" a tuple with one item, while "(1)"
            // is a plain number.
            if (at(TokenKind::RParen)) break;  // trailing comma
            if (!parseValue(items.emplace_back())) return false;
            if (!at(TokenKind::Comma) && !at(TokenKind::RParen)) return failExpected("',' or ')' in the tuple");
        }
        moveInto(items, value.items);
        --parenDepth_;
        advance();
        // Reports "(1, 2) * 3" for what it is. Without the test, the block around it would only
        // complain about a missing end of line.
        if (isArithmeticOperator(cur_.kind)) return fail(cur_.line, "a tuple cannot be used in arithmetic");
        return true;
    }

    bool parseList(Value& value) {
        value.kind = Value::Kind::List;
        std::vector<Value>& items = valueScratch_[depth_];
        items.clear();
        ++parenDepth_;
        advanceToValue();
        // An empty list and a trailing comma are both accepted. Newlines are skipped in here, so
        // they do not separate items and a comma is still required. At the end of the file
        // parseValue fails, which ends the loop.
        while (!at(TokenKind::RBracket)) {
            if (!parseValue(items.emplace_back())) return false;
            if (at(TokenKind::Comma)) {
                advanceToValue();
            } else if (!at(TokenKind::RBracket)) {
                return failExpected("',' or ']' in the list");
            }
        }
        moveInto(items, value.items);
        --parenDepth_;
        advance();
        return true;
    }

    // "-> Class.Operation(argument)" after a reference turns it into a Call.
    bool parseCallTail(Value& value) {
        // A reference without an arrow is complete as it stands, so this succeeds and leaves the
        // value a Ref.
        if (!at(TokenKind::Arrow)) return true;
        advance();
        auto call = std::make_shared<CallValue>();
        call->target = std::move(value.ref);
        // The path now belongs to the call's target; resetting the moved-from reference leaves the
        // value with no half-valid second copy.
        value.ref = ObjectRefValue{};
        if (!at(TokenKind::Ident)) return failExpected("a class name after '->'");
        call->className = cur_.text;
        advance();
        if (!at(TokenKind::Dot)) return failExpected("'.' between the class and the operation");
        advance();
        if (!at(TokenKind::Ident)) return failExpected("an operation name after '" + call->className + ".'");
        call->operation = cur_.text;
        advance();
        if (!at(TokenKind::LParen)) return failExpected("'(' after " + call->className + "." + call->operation);
        ++parenDepth_;
        advanceToValue();
        if (!at(TokenKind::RParen)) {
            if (!parseValue(call->argument.emplace_back())) return false;
            // Any comma is refused, even a trailing one. The argument vector therefore ends up
            // with no item or one.
            if (at(TokenKind::Comma)) return fail(cur_.line, "a call takes at most one argument, found a second");
            if (!at(TokenKind::RParen)) return failExpected("')' after the call argument");
        }
        --parenDepth_;
        advance();
        value.kind = Value::Kind::Call;
        value.call = std::move(call);
        return true;
    }

    // ---- strings ----

    // Resolves escapes and "${expression}" in the contents of a String token.
    bool decodeString(const Token& token, std::string& out) {
        const std::string_view raw = token.text;
        // Strings without a backslash or dollar sign are copied in one step, skipping the loop
        // that goes character by character.
        if (std::none_of(raw.begin(), raw.end(), [](char c) { return c == '\\' || c == '$'; })) {
            out.assign(raw);
            return true;
        }
        out.clear();
        out.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size();) {
            const char c = raw[i];
            if (c == '\\') {
                // The lexer keeps a character after every backslash inside a string.
                const char escaped = raw[i + 1];
                switch (escaped) {
                    case '"':
                    case '\\':
                    case '$': out += escaped; break;
                    case 'n': out += '\n'; break;
                    case 't': out += '\t'; break;
                    default:
                        return fail(token.line, "unknown escape '\\" + std::string(1, escaped) +
                                                    "' in string; known are \\\" \\\\ \\n \\t \\$");
                }
                i += 2;
            } else if (c == '$' && i + 1 < raw.size() && raw[i + 1] == '{') {
                // The first '}' ends the expression. That is enough because the grammar of
                // expressions has no braces or strings.
                const std::size_t close = raw.find('}', i + 2);
                if (close == std::string_view::npos) return fail(token.line, "'${' without a closing '}' in string");
                double number = 0.0;
                if (!evaluateInterpolation(raw.substr(i + 2, close - i - 2), token.line, number)) return false;
                out += formatNumber(number);
                i = close + 1;
            } else {
                out += c;
                ++i;
            }
        }
        return true;
    }

    // Parses the expression of one "${...}" with a lexer of its own, then resumes the file.
    bool evaluateInterpolation(std::string_view expression, int line, double& out) {
        // Lexer, token and bracket depth together are the whole reading position. The token passed
        // to decodeString is often cur_ itself, so it has to be put back before decoding goes on,
        // after a failure as well as after a success.
        const Lexer savedLexer = lexer_;
        const Token savedToken = cur_;
        const int savedParenDepth = parenDepth_;
        lexer_ = Lexer(expression, line);
        parenDepth_ = 0;
        inInterpolation_ = true;
        advance();
        bool good = false;
        if (at(TokenKind::End)) {
            fail(line, "empty '${}' in string");
        } else {
            // The expression must use up all the text: "${i j}" stops after i and is refused
            // because j is left over.
            good = parseExpression(out) && (at(TokenKind::End) || failExpected("'}' after the expression"));
        }
        // Plain false is enough, because expressions contain no strings and interpolations cannot
        // nest. The flag is cleared only after the messages above are built, as describe() depends
        // on it.
        inInterpolation_ = false;
        lexer_ = savedLexer;
        cur_ = savedToken;
        parenDepth_ = savedParenDepth;
        return good;
    }

    // ---- expressions ----

    bool parseExpression(double& out) { return parseUnary(out) && parseBinaryRest(out, 1); }

    // Precedence climbing: folds the operators of at least `minPrecedence` into `lhs`.
    bool parseBinaryRest(double& lhs, int minPrecedence) {
        for (;;) {
            const int level = precedence(cur_.kind);
            // Leaves an operator of lower precedence for the caller. An inner call with
            // minPrecedence 2 returns at a '+' or '-' and hands back its product.
            if (level == 0 || level < minPrecedence) return true;
            const TokenKind op = cur_.kind;
            const int line = cur_.line;
            advance();
            double rhs = 0.0;
            if (!parseUnary(rhs)) return false;
            // For "2 + 3 * 4", rhs is 3 when '*' shows up with level 2 > 1, so rhs is folded to 12
            // first and the sum is 14. For "10 - 4 - 3" the levels are equal, so 10 - 4 is applied
            // first, giving 6 and then 3.
            if (precedence(cur_.kind) > level && !parseBinaryRest(rhs, level + 1)) return false;
            if (!apply(op, line, lhs, rhs)) return false;
        }
    }

    bool apply(TokenKind op, int line, double& lhs, double rhs) {
        switch (op) {
            case TokenKind::Plus: lhs += rhs; break;
            case TokenKind::Minus: lhs -= rhs; break;
            case TokenKind::Star: lhs *= rhs; break;
            case TokenKind::Slash:
                if (rhs == 0.0) return fail(line, "division by zero");
                lhs /= rhs;
                break;
            case TokenKind::Percent:
                if (rhs == 0.0) return fail(line, "division by zero (remainder of % 0)");
                // The result has the sign of the left operand: -7 % 3 is -1, not 2.
                lhs = std::fmod(lhs, rhs);
                break;
            default: break;
        }
        // Tested after each operation, so overflow is reported on the line of its operator, and no
        // infinity or NaN from arithmetic reaches loop bounds, strings or the document.
        if (!std::isfinite(lhs)) return fail(line, "number out of range");
        return true;
    }

    // Needs its own depth check, because chains of signs and nested parentheses recurse through
    // here without passing parseValue. Expressions share the limit with blocks, so one deep inside
    // nested objects has fewer levels left.
    bool parseUnary(double& out) {
        Nesting nesting(depth_);
        if (tooDeep()) return false;
        if (at(TokenKind::Minus)) {
            advance();
            // A sign applies to the operand right after it and binds tighter than any binary
            // operator: "-2 * 3" is (-2) * 3, and "2 - -3" is 5.
            if (!parseUnary(out)) return false;
            out = -out;
            return true;
        }
        if (at(TokenKind::Plus)) {
            advance();
            return parseUnary(out);
        }
        return parsePrimary(out);
    }

    bool parsePrimary(double& out) {
        const int line = cur_.line;
        if (at(TokenKind::Number)) {
            out = cur_.number;
            advance();
            return true;
        }
        if (at(TokenKind::LParen)) {
            ++parenDepth_;
            // Plain advance() and not advanceToValue(), as nothing inside an arithmetic group can
            // be a colour.
            advance();
            if (!parseExpression(out)) return false;
            // Catches a tuple in the middle of an expression, such as "2 * (1, 2)". A value that
            // begins with '(' goes through parseGroup instead, where a comma is legal.
            if (at(TokenKind::Comma)) return fail(line, "a tuple cannot be used in arithmetic");
            if (!at(TokenKind::RParen)) return failExpected("')'");
            --parenDepth_;
            advance();
            return true;
        }
        if (at(TokenKind::Ident)) {
            const std::string_view word = cur_.text;
            if (const LoopVariable* variable = findVariable(word)) {
                out = variable->value;
                advance();
                return true;
            }
            if (!isFunctionName(word)) return fail(line, "unknown variable '" + excerpt(word) + "'");
            advance();
            if (!at(TokenKind::LParen)) return failExpected("'(' after function '" + std::string(word) + "'");
            return parseFunctionCall(word, line, out);
        }
        return failExpected("a number");
    }

    // "name(arguments)" of a built-in function; cur_ is the '('.
    bool parseFunctionCall(std::string_view name, int line, double& out) {
        ++parenDepth_;
        advance();
        int count = 0;
        double first = 0.0;
        double smallest = 0.0;
        double largest = 0.0;
        while (!at(TokenKind::RParen)) {
            double argument = 0.0;
            if (!parseExpression(argument)) return false;
            // The first argument seeds both extremes. Leaving them at 0 would make min(3, 5)
            // return 0 and max(-3, -5) return 0.
            if (count == 0) first = smallest = largest = argument;
            smallest = std::min(smallest, argument);
            largest = std::max(largest, argument);
            ++count;
            if (at(TokenKind::Comma)) {
                advance();
            } else if (!at(TokenKind::RParen)) {
                return failExpected("',' or ')' in the arguments of " + std::string(name));
            }
        }
        --parenDepth_;
        advance();
        const bool minMax = name == "min" || name == "max";
        // Checked after all arguments are read, so the message can give the number found. "sin()"
        // and "min(4)" both fail here, while a trailing comma as in "max(1, 2,)" is accepted.
        if (minMax ? count < 2 : count != 1) {
            return fail(line, std::string(name) + " takes " + (minMax ? "two or more arguments" : "one argument") + ", found " +
                                  std::to_string(count));
        }
        if (name == "sin") out = sinDegrees(first);
        else if (name == "cos") out = cosDegrees(first);
        else if (name == "abs") out = std::fabs(first);
        else if (name == "floor") out = std::floor(first);
        else if (name == "min") out = smallest;
        else if (name == "max") out = largest;
        else {
            // The final else is sqrt, the one name left from isFunctionName. The test for a
            // negative argument keeps NaN out of the result.
            if (first < 0.0) return fail(line, "sqrt of a negative number (" + formatNumber(first) + ")");
            out = std::sqrt(first);
        }
        return true;
    }

    // Scratch vectors by nesting depth: every block or value under construction has a depth of its
    // own, so the vector it fills is never shared with the blocks and values inside it.
    static constexpr std::size_t kScratchLevels = kSceneMaxNesting + 1;

    Lexer lexer_;
    // The token being looked at; lexer_ already stands behind it. Whoever saves or restores the
    // reading position must treat the two as a pair.
    Token cur_;
    FileName file_;
    SceneDoc doc_;
    std::optional<ParseError> error_;
    // The blocks under construction use one vector per depth. Component fields sit one level
    // deeper than the properties of the node around them, so the two can share this table.
    std::vector<std::vector<FieldAssign>> fieldScratch_;
    std::vector<std::vector<ComponentDecl>> componentScratch_;
    std::vector<std::vector<Value>> valueScratch_;
    // Variables of the enclosing repeats, outermost first. Empty outside a repeat, which is also
    // how fail() knows whether to add the loop values.
    std::vector<LoopVariable> scope_;
    int parenDepth_ = 0;  // open ( and [ around the current token: newlines are not separators there
    // Raised and lowered only through Nesting, by blocks, values and unary expressions alike.
    int depth_ = 0;
    int nodeCount_ = 0;
    long long repeatRuns_ = 0;
    int settingsLine_ = 0;
    bool inInterpolation_ = false;
};

// Appends to out without clearing it, so the caller passes an empty string. Binary mode keeps line
// endings as they are in the file; readFormatLine takes off a '\r' itself.
bool readFile(const std::string& path, std::string& out, std::string& problem) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        problem = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    char buffer[65536];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, read);
    const bool failed = std::ferror(file) != 0;
    // Read before fclose, which may change errno. fread returns 0 both at the end of the file and
    // on an error, and ferror tells them apart.
    if (failed) problem = std::error_code(errno, std::generic_category()).message();
    std::fclose(file);
    return !failed;
}

}  // namespace

namespace {

// Reads the "format <version>" first line. Returns the version (0 without the line) and sets
// `error` when the line is malformed or names a version this build does not read.
int readFormatLine(std::string_view text, std::string& error) {
    // Without a newline, find returns npos and the whole text is the line. Only the first line is
    // looked at, so a format line further down, even after a comment, is not recognised here.
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view keyword = kSceneFormatKeyword;
    // The keyword has to be followed by a blank or the end of the line, so a longer word that
    // merely begins with it is left to the parser. Returning with error still empty means "no
    // format line", which is allowed.
    if (line.substr(0, keyword.size()) != keyword ||
        (line.size() > keyword.size() && line[keyword.size()] != ' ' && line[keyword.size()] != '\t'))
        return 0;
    std::string_view rest = line.substr(keyword.size());
    std::size_t comment = rest.find('#');
    // A comment may follow the number, and blanks around it are dropped: "format 1 # note" leaves
    // just "1".
    if (comment != std::string_view::npos) rest = rest.substr(0, comment);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    int version = 0;
    bool digits = !rest.empty() && rest.size() <= 6;
    // At most six digits are read, so the number never overflows whatever the line holds.
    for (char c : rest) {
        if (!digits) break;
        if (c < '0' || c > '9') digits = false;
        else version = version * 10 + (c - '0');
    }
    // Version 0 is refused because 0 is the return value for a missing line. A keyword without a
    // number, more than six characters, or anything but digits also ends here.
    if (!digits || version == 0) {
        error = "the first line must name the format version as \"format " + std::to_string(kSceneFormatVersion) +
                "\", found \"" + std::string(line) + "\"";
        return 0;
    }
    if (version > kSceneFormatVersion) {
        error = "format version " + std::to_string(version) + " is not known to this build (it reads versions 1 to " +
                std::to_string(kSceneFormatVersion) + "); docs/scene-format.md lists the versions";
        return 0;
    }
    return version;
}

}  // namespace

ParseOutcome parseSceneText(std::string_view text, const std::string& fileName) {
    std::string error;
    int version = readFormatLine(text, error);
    // Must be looked at before the version: 0 is returned both for a missing line and for a bad
    // one, and only the first may go on to the parser.
    if (!error.empty()) {
        ParseOutcome outcome;
        outcome.doc.file = fileName;
        outcome.errors.push_back(ParseError{SourcePos{fileName, 1}, error});
        return outcome;
    }
    if (version == 0) return SceneParser(text, fileName).run();
    // The version line is not a statement of the format: the parser reads the rest, with the
    // line numbers of the file.
    std::size_t end = text.find('\n');
    ParseOutcome outcome = SceneParser(end == std::string_view::npos ? std::string_view() : text.substr(end), fileName).run();
    outcome.doc.formatVersion = version;
    return outcome;
}

ParseOutcome parseSceneFile(const std::string& path, const std::string& displayName) {
    std::string text;
    std::string problem;
    if (!readFile(path, text, problem)) {
        ParseOutcome outcome;
        outcome.doc.file = displayName;
        outcome.errors.push_back(ParseError{SourcePos{displayName, 0}, "cannot read " + path + ": " + problem});
        return outcome;
    }
    // The text is a local buffer that is gone when this returns, so whatever the parser stores in
    // the document must be a copy and not a view into it.
    return parseSceneText(text, displayName);
}

// Looks only at the ending, with upper and lower case told apart; the file need not exist.
bool isTemplatePath(std::string_view path) { return endsWith(path, ".tpl"); }
bool isScenePath(std::string_view path) { return endsWith(path, ".scene"); }

}  // namespace engine
