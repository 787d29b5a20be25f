/*
 * Checks that scene text becomes the right tree, or a single error that names a file and a line.
 * Mutually recursive helpers turn parsed results back into compact text, so many expectations are
 * plain string comparisons. Small wrappers supply a fixed file name or put a lone value inside a
 * settings block. Tables of cases cover value kinds, arithmetic, format versions and refusals;
 * other tests compare whole trees, damage a valid example and read from disk. The tree test and
 * the damage test share one example text, so editing it affects both.
 */
#include "platform/core/scene_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

namespace engine {
namespace {

// ---- canonical text of parsed values and nodes, so expectations read like the format ----

std::string show(const Value& value);

// Each field brings its own leading space, as in " tag=\"t\" layer=2", so the text can follow a
// name directly and an empty list adds nothing.
std::string showFields(const std::vector<FieldAssign>& fields) {
    std::string text;
    for (const FieldAssign& field : fields) text += " " + field.name + "=" + show(field.value);
    return text;
}

// Joins with ", " and adds no brackets; the caller picks them, which is how tuples, lists and call
// arguments share this code.
std::string showItems(const std::vector<Value>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + show(items[i]);
    return text;
}

// Numbers go through a default stream, which keeps six significant digits: 128 / 255 prints as
// 0.501961. Strings are printed as stored, without escaping them again, so a quote inside the text
// appears bare.
std::string show(const Value& value) {
    std::ostringstream out;
    switch (value.kind) {
        case Value::Kind::None: out << "none"; break;
        case Value::Kind::Bool: out << (value.boolean ? "true" : "false"); break;
        case Value::Kind::Number: out << value.number; break;
        case Value::Kind::String: out << '"' << value.text << '"'; break;
        case Value::Kind::Ident: out << "ident:" << value.text; break;
        case Value::Kind::Tuple: out << '(' << showItems(value.items) << ')'; break;
        case Value::Kind::List: out << '[' << showItems(value.items) << ']'; break;
        case Value::Kind::Ref: out << '@' << value.ref.path; break;
        case Value::Kind::Call:
            // The call is held behind a pointer, which is followed only for this kind. An
            // operation without an argument has an empty list and prints "()".
            out << '@' << value.call->target.path << "->" << value.call->className << '.' << value.call->operation << '('
                << showItems(value.call->argument) << ')';
            break;
        // The fields supply the space after the brace: one field gives "{ a=1 }" and none gives "{
        // }".
        case Value::Kind::Struct: out << '{' << showFields(value.fields) << " }"; break;
    }
    return out.str();
}

// Declared early because outline and outlineBody call each other, once for each level of the tree.
void outline(const NodeDecl& node, const std::string& indent, std::string& text);

// The caller has written the start of a line without ending it. This adds the properties, ends
// that line, then prints components and children two spaces deeper. Components carry no line
// number in the text, unlike objects, instances and overrides.
void outlineBody(const std::vector<FieldAssign>& properties, const std::vector<ComponentDecl>& components,
                 const std::vector<NodeDecl>& children, const std::string& indent, std::string& text) {
    text += showFields(properties) + "\n";
    for (const ComponentDecl& component : components) {
        text += indent + "  " + component.className + showFields(component.fields) + "\n";
    }
    for (const NodeDecl& child : children) outline(child, indent + "  ", text);
}

void outline(const NodeDecl& node, const std::string& indent, std::string& text) {
    text += indent + std::to_string(node.pos.line) + ": ";
    if (node.kind == NodeDecl::Kind::Object) {
        text += "object \"" + node.name + "\"";
    } else {
        text += "instance \"" + node.templatePath + "\" as \"" + node.name + "\"";
    }
    outlineBody(node.properties, node.components, node.children, indent, text);
    for (const OverrideDecl& change : node.overrides) {
        text += indent + "  " + std::to_string(change.pos.line) + ": override \"" + change.path + "\"";
        outlineBody(change.properties, change.components, change.children, indent + "  ", text);
    }
}

std::string outline(const SceneDoc& doc) {
    // The word "settings" is printed even when the block is missing, so an outline starts with
    // that line for any document.
    std::string text = "settings" + showFields(doc.settings) + "\n";
    for (const NodeDecl& root : doc.roots) outline(root, "", text);
    return text;
}

// The fixed name is what the error tests expect to find in each position.
ParseOutcome parse(std::string_view text) { return parseSceneText(text, "test.scene"); }

// Parses "settings { v = <text> }" and returns v.
Value parseValueText(const std::string& text) {
    const ParseOutcome outcome = parse("settings { v = " + text + " }");
    // A fatal assertion needs a function that returns void, so this one records the failure and
    // goes on. The caller then gets an empty value instead of an access to a missing setting.
    EXPECT_TRUE(outcome.ok()) << text << ": " << (outcome.ok() ? "" : outcome.errors[0].message);
    if (!outcome.ok() || outcome.doc.settings.size() != 1) return Value{};
    return outcome.doc.settings[0].value;
}

constexpr const char* kExample = R"(# comment to end of line
settings {
    gravity = (0, -9.81, 0)
}

object "Main Camera" {
    tag = "MainCamera"
    layer = 0
    active = true
    position = (0, 1, -10)
    rotation = (10, 0, 0)
    scale = (1, 1, 1)

    Camera { fieldOfView = 60 }
    AudioSource {
        clip = "sounds/click.wav"
        volume = 0.5
    }

    object "Child" { }
    instance "templates/coin.tpl" as "Coin" { position = (1, 0, 0) }
}

instance "templates/coin.tpl" as "Coin2" {
    position = (2, 0, 0)
    MeshRenderer { material = "materials/gold.mat" }
    override "Shine" {
        active = false
        ParticleSystem { rate = 5 }
        object "Extra" { }
    }
    object "Added" { }
}

repeat i in 0..10 {
    object "Piece${i}" { position = (i * 0.1, 0, 0) }
}
repeat x in 0..5, z in 0..4 {
    object "Cell${x}_${z}" { position = (x, 0, z * 0.5 + 1) }
}
)";

TEST(SceneParser, ExampleParsesToItsTree) {
    const ParseOutcome outcome = parse(kExample);
    ASSERT_TRUE(outcome.ok()) << outcome.errors[0].message;
    const SceneDoc& doc = outcome.doc;
    EXPECT_EQ(doc.file, "test.scene");
    // Two roots are written out. The end of a range is not included, so 0..10 gives 10 pieces, and
    // 0..5 with 0..4 gives 5 * 4 = 20 cells.
    ASSERT_EQ(doc.roots.size(), 2u + 10u + 20u);

    // Just the two written-out roots are compared as text; the repeated ones are checked by the
    // loops below.
    SceneDoc head = doc;
    head.roots.resize(2);
    EXPECT_EQ(outline(head),
              "settings gravity=(0, -9.81, 0)\n"
              "6: object \"Main Camera\" tag=\"MainCamera\" layer=0 active=true position=(0, 1, -10) "
              "rotation=(10, 0, 0) scale=(1, 1, 1)\n"
              "  Camera fieldOfView=60\n"
              "  AudioSource clip=\"sounds/click.wav\" volume=0.5\n"
              "  20: object \"Child\"\n"
              "  21: instance \"templates/coin.tpl\" as \"Coin\" position=(1, 0, 0)\n"
              "24: instance \"templates/coin.tpl\" as \"Coin2\" position=(2, 0, 0)\n"
              "  MeshRenderer material=\"materials/gold.mat\"\n"
              "  32: object \"Added\"\n"
              "  27: override \"Shine\" active=false\n"
              "    ParticleSystem rate=5\n"
              "    30: object \"Extra\"\n");

    for (int i = 0; i < 10; ++i) {
        const NodeDecl& piece = doc.roots[2 + i];
        EXPECT_EQ(piece.name, "Piece" + std::to_string(i));
        // Copies made by a repeat keep the line of the source text they came from, so all ten
        // pieces report the same one.
        EXPECT_EQ(piece.pos.line, 36);
        EXPECT_DOUBLE_EQ(piece.properties[0].value.items[0].number, i * 0.1);
    }
    // The first variable is the outer loop.
    for (int x = 0; x < 5; ++x) {
        for (int z = 0; z < 4; ++z) {
            // Cells follow the 2 + 10 earlier roots, and z moves fastest. For x = 1 and z = 2 the
            // index is 12 + 4 + 2 = 18, which is "Cell1_2".
            const NodeDecl& cell = doc.roots[12 + x * 4 + z];
            EXPECT_EQ(cell.name, "Cell" + std::to_string(x) + "_" + std::to_string(z));
            // The expected value is parsed and shown as well, so the "1.500000" that to_string
            // makes for z = 1 is reduced to 1.5 on both sides.
            EXPECT_EQ(show(cell.properties[0].value),
                      show(parseValueText("(" + std::to_string(x) + ", 0, " + std::to_string(z * 0.5 + 1) + ")")));
        }
    }
}

TEST(SceneParser, PositionsNameFileAndLine) {
    const ParseOutcome outcome =
        parseSceneText("object \"A\" {\n  Light {\n    colour = (1,\n      2)\n  }\n}\n", "scenes/a.scene");
    ASSERT_TRUE(outcome.ok());
    const ComponentDecl& light = outcome.doc.roots[0].components[0];
    EXPECT_EQ(light.pos.line, 2);
    EXPECT_EQ(light.fields[0].pos.line, 3);
    // A line break inside the tuple does not end the value, and the second element reports its own
    // line, not that of the field.
    EXPECT_EQ(light.fields[0].value.items[1].pos.line, 4);
    EXPECT_EQ(light.fields[0].value.items[1].pos.file, "scenes/a.scene");
}

TEST(SceneParser, FirstLineNamesTheFormatVersion) {
    struct Case {
        const char* text;
        int version;          // read version, when accepted
        // Null means the text must be accepted; it decides which half of the loop body runs, and
        // version is read only in that case.
        const char* refusal;  // part of the error, when refused
    };
    // Text without a format line is accepted as version 0. The long number in the last case does
    // not fit a signed 64-bit integer and gets the general message about the first line, not the
    // one for an unknown version.
    const Case cases[] = {
        {"format 1\nobject \"A\" {\n  tag = 1\n}\n", 1, nullptr},
        {"format 1   # the first versioned format\r\nobject \"A\" { }\n", 1, nullptr},
        {"object \"A\" { }\n", 0, nullptr},
        {"format 2\nobject \"A\" { }\n", 0, "format version 2 is not known to this build"},
        {"format one\nobject \"A\" { }\n", 0, "the first line must name the format version as \"format 1\""},
        {"format\n", 0, "the first line must name the format version"},
        {"format 12345678901234567890\n", 0, "the first line must name the format version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParseOutcome outcome = parseSceneText(c.text, "scenes/v.scene");
        if (c.refusal) {
            ASSERT_EQ(outcome.errors.size(), 1u);
            EXPECT_EQ(outcome.errors[0].pos.line, 1);
            EXPECT_EQ(outcome.errors[0].pos.file, "scenes/v.scene");
            EXPECT_NE(outcome.errors[0].message.find(c.refusal), std::string::npos) << outcome.errors[0].message;
            EXPECT_TRUE(outcome.doc.roots.empty());
        } else {
            ASSERT_TRUE(outcome.ok()) << outcome.errors[0].message;
            EXPECT_EQ(outcome.doc.formatVersion, c.version);
            ASSERT_EQ(outcome.doc.roots.size(), 1u);
            EXPECT_EQ(outcome.doc.roots[0].pos.line, c.version ? 2 : 1) << "lines keep their numbers";
        }
    }
}

TEST(SceneParser, ValueKinds) {
    // The shown text comes from show(), so it also tells how a value was normalised. For #ff8000
    // the pair 80 is 128 / 255, or 0.501961, and the absent alpha becomes 1; for #FFFFFF33 alpha
    // is 51 / 255 = 0.2. The comma in "(7,)" is what makes a tuple, since parentheses around a
    // single number just group it.
    const struct {
        const char* text;
        Value::Kind kind;
        const char* shown;
    } cases[] = {
        {"1", Value::Kind::Number, "1"},
        {"-2.5", Value::Kind::Number, "-2.5"},
        {"1e-3", Value::Kind::Number, "0.001"},
        {".5", Value::Kind::Number, "0.5"},
        {R"("plain")", Value::Kind::String, R"("plain")"},
        {R"("q\"b\\s\tt\nn")", Value::Kind::String, "\"q\"b\\s\tt\nn\""},
        {R"("cost $5, ${2 * 3} items, \${literal}")", Value::Kind::String, R"("cost $5, 6 items, ${literal}")"},
        {R"("${1 / 3}|${0.5}|${-4}|${2.50}")", Value::Kind::String, R"("0.333333|0.5|-4|2.5")"},
        {"true", Value::Kind::Bool, "true"},
        {"false", Value::Kind::Bool, "false"},
        {"none", Value::Kind::None, "none"},
        {"Continuous", Value::Kind::Ident, "ident:Continuous"},
        {"sin", Value::Kind::Ident, "ident:sin"},
        {"#ff8000", Value::Kind::Tuple, "(1, 0.501961, 0, 1)"},
        {"#FFFFFF33", Value::Kind::Tuple, "(1, 1, 1, 0.2)"},
        {R"((1, "a", (2, 3)))", Value::Kind::Tuple, R"((1, "a", (2, 3)))"},
        {"(7,)", Value::Kind::Tuple, "(7)"},
        {"[]", Value::Kind::List, "[]"},
        {"[1, Two, [3],]", Value::Kind::List, "[1, ident:Two, [3]]"},
        {"[ # colours\n  #ff0000,  # red\n  #00ff00\n]", Value::Kind::List, "[(1, 0, 0, 1), (0, 1, 0, 1)]"},
        {"@Player/Hand", Value::Kind::Ref, "@Player/Hand"},
        {"@Cube-1/part_2", Value::Kind::Ref, "@Cube-1/part_2"},
        {R"(@"Main Camera/Lens")", Value::Kind::Ref, "@Main Camera/Lens"},
        {R"(@Door -> Animator.Play("open"))", Value::Kind::Call, R"(@Door->Animator.Play("open"))"},
        {"@Door->Animator.Stop()", Value::Kind::Call, "@Door->Animator.Stop()"},
        {R"(@"Big Door" -> Animator.Speed({ rate = 2 }))", Value::Kind::Call, "@Big Door->Animator.Speed({ rate=2 })"},
        {R"({ a = 1  b = "x"; c = { d = [1] } })", Value::Kind::Struct, R"({ a=1 b="x" c={ d=[1] } })"},
        {"{ }", Value::Kind::Struct, "{ }"},
    };
    for (const auto& c : cases) {
        const Value value = parseValueText(c.text);
        // The kind is compared too, so a mismatch is reported directly and not just as different
        // text.
        EXPECT_EQ(value.kind, c.kind) << c.text;
        EXPECT_EQ(show(value), c.shown) << c.text;
    }
}

TEST(SceneParser, ExpressionsFollowPrecedence) {
    // The remainder operator shares its level with * and /, and operators of one level group from
    // the left: 2 + 7 % 4 * 2 is 2 + (3 * 2) = 8, and 12 / 4 / 3 is 1. Angles are in degrees, so
    // sin(30) is 0.5.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"2 * (3 + 4) - 1", 13},
        {"10 - 4 - 3", 3},
        {"12 / 4 / 3", 1},
        {"-2 * 3", -6},
        {"- -2", 2},
        {"-(1 + 2)", -3},
        {"7 % 4", 3},
        {"2 + 7 % 4 * 2", 8},
        {"2 * 3 + 4 * 5", 26},
        {"sin(30)", 0.5},
        {"cos(90)", 0},
        {"cos(-180) * 2", -2},
        {"sqrt(16) + 1", 5},
        {"abs(-3)", 3},
        {"floor(-1.5)", -2},
        {"min(3, 1, 2)", 1},
        {"max(1, 5) * 2", 10},
        {"(1 +\n 2)", 3},
        {"1e2 / 4", 25},
        {"sin(-30) * sin(-30)", 0.25},
        {"1 - 2 * 3 + 4", -1},
        {"8 / 2 * 3 - 1", 11},
    };
    for (const auto& c : cases) {
        const Value value = parseValueText(c.text);
        EXPECT_EQ(value.kind, Value::Kind::Number) << c.text;
        // The comparison allows four steps between neighbouring doubles, which around zero is next
        // to nothing. cos(90) therefore has to give zero itself; the tiny remainder of a plain
        // cosine of a rounded half pi would fail.
        EXPECT_DOUBLE_EQ(value.number, c.expected) << c.text;
    }
    // Elements of a tuple may be whole expressions, and the inner "(4)" is grouping, not a nested
    // tuple.
    EXPECT_EQ(show(parseValueText("(1 + 1, 2 * 3, -(4))")), "(2, 6, -4)");
}

TEST(SceneParser, StatementSeparatorsAndComments) {
    // Semicolons, commas and plain spaces all separate statements, and a body may be left out
    // altogether, as for "C" and the instance. An instance without "as" keeps an empty name in the
    // document.
    const ParseOutcome outcome = parse(
        "object \"A\" { tag = \"t\"; layer = 2, active = false }  # trailing comment\n"
        "object \"B\" { Camera { fieldOfView = 60; near = 0.1, far = 100 } } object \"C\"\n"
        "instance \"templates/coin.tpl\"\n");
    ASSERT_TRUE(outcome.ok()) << outcome.errors[0].message;
    SceneDoc doc = outcome.doc;
    EXPECT_EQ(outline(doc),
              "settings\n"
              "1: object \"A\" tag=\"t\" layer=2 active=false\n"
              "2: object \"B\"\n"
              "  Camera fieldOfView=60 near=0.1 far=100\n"
              "2: object \"C\"\n"
              "3: instance \"templates/coin.tpl\" as \"\"\n");
}

TEST(SceneParser, RepeatExpandsWhereverObjectsGo) {
    const ParseOutcome outcome = parse(R"scene(
object "Board" {
    repeat row in 0..2 {
        object "Row${row}" {
            repeat col in row..3 {
                object "Tile${row}${col}" {
                    Label { text = "(${row}, ${col})"  size = col * 2 }
                }
            }
        }
    }
}
instance "t.tpl" as "T" {
    repeat k in -1..1 { object "Extra${k}" }
    override "." {
        repeat k in 0..2 { instance "c${k}.tpl" }
    }
}
repeat none_ in 3..3 { object "never ${unknown}" { } }
)scene");
    ASSERT_TRUE(outcome.ok()) << outcome.errors[0].message;
    SceneDoc doc = outcome.doc;
    // The inner range starts at the outer variable: row 0 gives columns 0, 1 and 2, while row 1
    // gives only 1 and 2. A range may begin below zero, so -1..1 yields -1 and 0. The override
    // path "." is stored as an empty path.
    EXPECT_EQ(outline(doc),
              "settings\n"
              "2: object \"Board\"\n"
              "  4: object \"Row0\"\n"
              "    6: object \"Tile00\"\n"
              "      Label text=\"(0, 0)\" size=0\n"
              "    6: object \"Tile01\"\n"
              "      Label text=\"(0, 1)\" size=2\n"
              "    6: object \"Tile02\"\n"
              "      Label text=\"(0, 2)\" size=4\n"
              "  4: object \"Row1\"\n"
              "    6: object \"Tile11\"\n"
              "      Label text=\"(1, 1)\" size=2\n"
              "    6: object \"Tile12\"\n"
              "      Label text=\"(1, 2)\" size=4\n"
              "13: instance \"t.tpl\" as \"T\"\n"
              "  14: object \"Extra-1\"\n"
              "  14: object \"Extra0\"\n"
              "  15: override \"\"\n"
              "    16: instance \"c0.tpl\" as \"\"\n"
              "    16: instance \"c1.tpl\" as \"\"\n");
}

struct ErrorCase {
    const char* name;
    // Owns its text, because several cases are put together at run time.
    std::string text;
    // Where the error must be reported. For a brace that is never closed this is the line that
    // opened it, not the end of the file.
    int line;
    const char* message;  // a part of the message
};

// Repeats open and close the same number of times around inner: "(", ")", 2 and "1" give "((1))".
std::string nested(const std::string& open, const std::string& close, int levels, const std::string& inner) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += open;
    text += inner;
    for (int i = 0; i < levels; ++i) text += close;
    return text;
}

TEST(SceneParser, ErrorsSayWhereAndWhat) {
    const ErrorCase cases[] = {
        {"unterminated string", "object \"A\" {\n  tag = \"abc\n}\n", 2, "unterminated string"},
        {"unterminated name", "object \"A {\n}\n", 1, "unterminated string"},
        {"missing closing brace", "object \"A\" {\n  Camera { fieldOfView = 60 }\n\n", 1,
         "'{' of object \"A\" is never closed: expected '}', found end of file"},
        {"brace missing in component", "object \"A\" {\n  Camera { fieldOfView = 60\n  AudioSource { }\n}\n", 3,
         "'AudioSource { ... }' inside component 'Camera'"},
        {"brace on the next line", "object \"A\"\n{\n}\n", 2, "unexpected '{'"},
        {"unknown property", "object \"A\" {\n\n  colour = 1\n}\n", 3,
         "unknown object property 'colour'; components are written ClassName { ... }"},
        {"name of a plain object", "object \"A\" { name = \"B\" }", 1, "'name' is not a property of an object"},
        {"property twice", "object \"A\" {\n tag = \"a\"\n tag = \"b\"\n}", 3, "property 'tag' set twice (first on line 2)"},
        {"field twice", "object \"A\" { C {\n a = 1\n a = 2 } }", 3, "field 'a' given twice in component 'C'"},
        {"instance named twice", "instance \"a.tpl\" as \"X\" {\n name = \"Y\"\n}", 2, "instance named twice"},
        {"bad colour length", "settings {\n  tint = #12345\n}\n", 2, "bad colour '#12345': expected #rrggbb or #rrggbbaa"},
        {"bad colour digits", "settings {\n  tint = #gg0000\n}\n", 2, "bad colour '#gg0000'"},
        {"unknown variable", "object \"A\" {\n  position = (x * 2, 0, 0)\n}\n", 2, "unknown variable 'x'"},
        {"unknown variable in string", "repeat i in 0..2 {\n  object \"P${j}\" { }\n}\n", 2,
         "unknown variable 'j' (in repeat with i = 0)"},
        {"unknown function", "settings { v = twice(2) }", 1, "unknown function 'twice'"},
        {"two call arguments", "settings {\n  onTap = @Door -> Animator.Play(1, 2)\n}\n", 2, "a call takes at most one argument"},
        {"division by zero", "settings {\n\n  v = 1 / (2 - 2)\n}\n", 3, "division by zero"},
        {"remainder by zero", "settings { v = 5 % 0 }", 1, "division by zero"},
        {"division by zero in one run", "repeat i in 0..5 {\n  object \"A\" { layer = 1 / (i - 3) }\n}\n", 2,
         "division by zero (in repeat with i = 3)"},
        {"depth limit objects", nested("object \"A\" {\n", "}\n", 100, ""), 65, "nesting deeper than 64 levels"},
        {"depth limit parentheses", "settings { v = " + nested("(", ")", 100000, "1") + " }", 1, "nesting deeper"},
        {"depth limit lists", "settings { v = " + nested("[", "]", 100000, "") + " }", 1, "nesting deeper"},
        {"depth limit structs", "settings { v = " + nested("{ a = ", " }", 100000, "1") + " }", 1, "nesting deeper"},
        {"depth limit minus signs", "settings { v = " + std::string(100000, '-') + "1 }", 1, "nesting deeper"},
        {"expansion limit of one repeat", "\nrepeat i in 0..1000, j in 0..1000 { object \"A\" }", 2,
         "repeat runs its body more than 100000 times"},
        {"expansion limit of objects", "repeat i in 0..400 {\n repeat j in 0..400 {\n  object \"A\" } }", 3,
         "more than 100000 objects in one file"},
        {"expansion limit of all runs", "repeat i in 0..20000 {\n repeat j in 0..100 { } }", 2,
         "more than 1000000 times in one file"},
        {"shadowed variable", "repeat i in 0..2 {\n  repeat i in 0..2 { }\n}\n", 2,
         "hides the loop variable of the same name on line 1"},
        {"fractional bound", "repeat i in 0..2.5 { }", 1, "must be whole numbers"},
        {"keyword as variable", "repeat in in 0..2 { }", 1, "cannot be a loop variable"},
        {"property in repeat", "repeat i in 0..2 {\n  tag = \"x\"\n}", 2, "a repeat body holds only objects"},
        {"override outside instance", "object \"A\" {\n override \"B\" { }\n}", 2, "'override' belongs in an instance"},
        {"component at top level", "\nCamera { }", 2, "component 'Camera' outside an object"},
        {"settings twice", "settings { }\nsettings { }", 2, "second 'settings' block; the first is on line 1"},
        {"unknown escape", "object \"a\\qb\" { }", 1, "unknown escape '\\q'"},
        {"unclosed interpolation", "object \"a${1\" { }", 1, "'${' without a closing '}'"},
        {"empty interpolation", "object \"a${}\" { }", 1, "empty '${}'"},
        {"incomplete interpolation", "object \"a${1 +}\" { }", 1, "expected a number, found '}'"},
        {"tuple in arithmetic", "settings { v = (1, 2) * 2 }", 1, "a tuple cannot be used in arithmetic"},
        {"string in parentheses", "settings { v = (\"a\") }", 1, "a tuple needs a comma"},
        {"missing value", "settings {\n  v =\n}", 2, "expected a value, found end of line"},
        {"junk after value", "settings { v = 1 2 }", 1, "expected end of line after the value of 'v', found number 2"},
        {"unexpected character", "object \"A\" {\n  layer = 1 ^ 2\n}", 2, "unexpected character '^'"},
        {"bad number", "settings { v = 10px }", 1, "bad number '10px'"},
        {"huge number", "settings { v = 1e999 }", 1, "out of range"},
        {"overflow", "settings { v = 1e300 * 1e300 }", 1, "number out of range"},
        {"sqrt of negative", "settings { v = sqrt(-1) }", 1, "sqrt of a negative number"},
        {"function arity", "settings { v = min(1) }", 1, "min takes two or more arguments, found 1"},
        {"empty reference", "settings { v = @ }", 1, "expected an object path"},
        {"unclosed list", "settings { v = [1, 2 }", 1, "expected ',' or ']' in the list, found '}'"},
        {"unterminated string in skipped repeat", "repeat i in 0..0 {\n object \"A\n}", 2, "unterminated string"},
        {"unclosed skipped repeat", "repeat i in 0..0 {\n object \"A\" {\n}", 1, "'{' of repeat is never closed"},
    };
    for (const ErrorCase& c : cases) {
        const ParseOutcome outcome = parse(c.text);
        // Parsing stops at the first mistake, so one error is expected even where more could
        // follow from it. The assertion also guards the access to the first error.
        ASSERT_EQ(outcome.errors.size(), 1u) << c.name;
        const ParseError& error = outcome.errors[0];
        EXPECT_EQ(error.pos.file, "test.scene") << c.name;
        EXPECT_EQ(error.pos.line, c.line) << c.name << ": " << error.message;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.name << ": " << error.message;
        // A failed parse hands back no partial document, so a caller cannot build half a scene by
        // accident.
        EXPECT_TRUE(outcome.doc.roots.empty() && outcome.doc.settings.empty()) << c.name;
    }
}

TEST(SceneParser, NeverCrashesOnDamagedText) {
    // Every prefix of a valid file, and random byte changes of it, give a result or an error.
    const std::string example = kExample;
    // Success needs no further check, since a damaged text may still be valid. For a failure the
    // reported line must exist: a text with two line breaks has three lines, so 1 to 3 are
    // accepted.
    auto check = [](const std::string& text) {
        const ParseOutcome outcome = parse(text);
        if (outcome.ok()) return;
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        ASSERT_EQ(outcome.errors.size(), 1u);
        EXPECT_GE(outcome.errors[0].pos.line, 1) << text;
        EXPECT_LE(outcome.errors[0].pos.line, lines) << text;
    };
    // Covers the empty text and stops one character short of the full example, which the tree test
    // parses.
    for (std::size_t length = 0; length < example.size(); ++length) check(example.substr(0, length));
    // The fixed seed makes every run try the same changes, so a failure can be repeated.
    std::mt19937 random(7);
    const char replacements[] = "{}()[]\"\\$#@,;=.-+*/%\n 09azZ_";
    for (int round = 0; round < 3000; ++round) {
        std::string text = example;
        for (int change = 0; change < 3; ++change) {
            // The length stays the same, and a change may hit an earlier one or put back the same
            // character. Subtracting 1 from the size leaves out the zero that ends the replacement
            // list.
            text[random() % text.size()] = replacements[random() % (sizeof replacements - 1)];
        }
        check(text);
    }
}

TEST(SceneParser, ReadsFiles) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "scene_parser_test.scene";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // The three bytes in front are the UTF-8 byte order mark, which must be skipped without
        // affecting the line count. The escape ends before "object" because "o" is not a
        // hexadecimal digit.
        std::fputs("\xEF\xBB\xBFobject \"A\" {\n  layer = 3\n}\n", file);
        // Closing flushes the buffered text, which has to be on disk before the parser opens the
        // file.
        std::fclose(file);
    }
    // The first argument is where the file lies on disk, the second is the name that positions and
    // errors report.
    const ParseOutcome outcome = parseSceneFile(path.string(), "scenes/a.scene");
    // Removed before the checks, so a failing one leaves no file in the temporary folder.
    std::filesystem::remove(path);
    ASSERT_TRUE(outcome.ok()) << outcome.errors[0].message;
    EXPECT_EQ(outcome.doc.file, "scenes/a.scene");
    EXPECT_EQ(outcome.doc.roots.at(0).properties.at(0).value.pos.file, "scenes/a.scene");
    EXPECT_EQ(outcome.doc.roots.at(0).properties.at(0).value.pos.line, 2);

    const ParseOutcome missing = parseSceneFile("/nonexistent/dir/b.scene", "scenes/b.scene");
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0].pos.file, "scenes/b.scene");
    EXPECT_EQ(missing.errors[0].pos.line, 0);
    EXPECT_NE(missing.errors[0].message.find("cannot read /nonexistent/dir/b.scene"), std::string::npos);

    // A path that exists but is a directory must also end in one error, not in an empty document.
    const ParseOutcome directory = parseSceneFile(std::filesystem::temp_directory_path().string(), "dir.scene");
    EXPECT_EQ(directory.errors.size(), 1u);
}

TEST(SceneParser, RecognisesFileKinds) {
    // The ending must be the last part of the path and include its dot, so both "coin.tpl.bak" and
    // a bare "tpl" are refused.
    EXPECT_TRUE(isTemplatePath("templates/coin.tpl"));
    EXPECT_FALSE(isTemplatePath("templates/coin.tpl.bak"));
    EXPECT_FALSE(isTemplatePath("tpl"));
    EXPECT_TRUE(isScenePath("scenes/PC1.scene"));
    EXPECT_FALSE(isScenePath("scenes/PC1.tpl"));
}

}  // namespace
}  // namespace engine
