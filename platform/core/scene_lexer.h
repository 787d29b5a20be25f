#pragma once
// Splits the scene text format into tokens for the scene parser (scene_parser.h).
// Works over a string_view without copying: token texts point into the source text,
// which must outlive the lexer and every token it gives.

#include <string_view>

namespace engine::scene_text {

enum class TokenKind {
    End,
    Newline,
    Ident,
    Number,
    String,   // text: the contents between the quotes, escapes and "${...}" still raw
    Colour,   // text: the 6 or 8 hex digits after '#'
    RefPath,  // text: the bare path after '@' ("@Name/Child")
    At,       // '@' directly followed by a string ("@"Name with spaces"")
    LBrace,
    RBrace,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Semicolon,
    Equals,
    Arrow,  // ->
    Dot,
    DotDot,  // ..
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Error,  // see Token::error; text: the offending characters
};

enum class LexError { None, UnterminatedString, BadCharacter, BadNumber, NumberOutOfRange, BadColour, EmptyRef };

struct Token {
    TokenKind kind = TokenKind::End;
    LexError error = LexError::None;
    std::string_view text;
    double number = 0.0;  // Number
    int line = 1;
};

class Lexer {
public:
    explicit Lexer(std::string_view text, int firstLine = 1);

    // Reads the next token into `token`. `valueExpected`: the parser wants a value next, so '#'
    // directly followed by a letter or digit is a colour; everywhere else '#' starts a comment.
    // (Filling the caller's token in place is measurably faster than returning one.)
    void next(Token& token, bool valueExpected);

private:
    void make(Token& token, TokenKind kind, const char* start, std::size_t length) const;
    void fail(Token& token, LexError error, const char* start, const char* stop) const;
    void lexNumber(Token& token);
    void lexString(Token& token);
    void lexRef(Token& token);
    void lexColour(Token& token);

    const char* p_;
    const char* end_;
    int line_;
};

}  // namespace engine::scene_text
