/*
 * Cuts scene text into tokens, one per call to Lexer::next, moving the cursor p_ forward through
 * text it does not own. next skips spaces and comments, then picks the token by its first
 * character and hands numbers, strings, references and colours to a helper that starts on that
 * same character. Bad input becomes an Error token covering the offending characters, and the
 * cursor stands after them, so the caller can keep reading. The text alone cannot tell a colour
 * from a comment, so the caller must say when it expects a value.
 */
#include "platform/core/scene_lexer.h"

#include <array>
#include <charconv>
#include <system_error>

#include "platform/core/number_text.h"

namespace engine::scene_text {
namespace {

// Character classes by table: the lexer touches every byte of a file, so each test is one load.
enum CharFlag : unsigned char {
    kSpace = 1,       // ' ', '\t', '\r' (a newline is a token)
    kIdentStart = 2,  // letter or '_'
    kIdentChar = 4,   // letter, digit or '_'
    kDigit = 8,
    kHexDigit = 16,
    kRefChar = 32,  // identifier characters, '-' and '/'
};

// The letter and digit loops assign whole flag sets, so the hex loops must come after them and use
// |= to keep the identifier flags. Bytes from 0x80 up keep no flags, so outside strings and
// comments a non-ASCII character is a BadCharacter.
constexpr std::array<unsigned char, 256> makeCharFlags() {
    std::array<unsigned char, 256> flags{};
    flags[' '] = flags['\t'] = flags['\r'] = kSpace;
    for (int c = 'a'; c <= 'z'; ++c) flags[c] = kIdentStart | kIdentChar | kRefChar;
    for (int c = 'A'; c <= 'Z'; ++c) flags[c] = kIdentStart | kIdentChar | kRefChar;
    for (int c = '0'; c <= '9'; ++c) flags[c] = kIdentChar | kDigit | kHexDigit | kRefChar;
    for (int c = 'a'; c <= 'f'; ++c) flags[c] |= kHexDigit;
    for (int c = 'A'; c <= 'F'; ++c) flags[c] |= kHexDigit;
    flags['_'] = kIdentStart | kIdentChar | kRefChar;
    flags['-'] = flags['/'] = kRefChar;
    return flags;
}

constexpr std::array<unsigned char, 256> kCharFlags = makeCharFlags();

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be a negative
// index.
bool has(char c, unsigned char flag) { return (kCharFlags[static_cast<unsigned char>(c)] & flag) != 0; }
bool isDigit(char c) { return has(c, kDigit); }
bool isIdentStart(char c) { return has(c, kIdentStart); }
bool isIdentChar(char c) { return has(c, kIdentChar); }
bool isHexDigit(char c) { return has(c, kHexDigit); }
bool isRefChar(char c) { return has(c, kRefChar); }
bool isLetterOrDigit(char c) { return isIdentChar(c) && c != '_'; }

}  // namespace

Lexer::Lexer(std::string_view text, int firstLine) : p_(text.data()), end_(text.data() + text.size()), line_(firstLine) {
    // Editors on some systems start UTF-8 files with a byte order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") p_ += 3;
}

// Fills everything except token.number, which keeps its old value and so has meaning only for
// Number tokens. The line is the one the cursor is on now.
void Lexer::make(Token& token, TokenKind kind, const char* start, std::size_t length) const {
    token.kind = kind;
    token.error = LexError::None;
    token.text = std::string_view(start, length);
    token.line = line_;
}

void Lexer::fail(Token& token, LexError error, const char* start, const char* stop) const {
    make(token, TokenKind::Error, start, static_cast<std::size_t>(stop - start));
    token.error = error;
}

void Lexer::next(Token& token, bool valueExpected) {
    for (;;) {
        if (p_ == end_) return make(token, TokenKind::End, p_, 0);
        const char c = *p_;
        if (has(c, kSpace)) {
            ++p_;
            continue;
        }
        if (c == '#') {
            // "#ff8800" after an '=' is a colour, while "# note" is a comment even there because a
            // space follows. "#note" in the same place is lexed as a colour and fails. A comment
            // stops before its newline, so the Newline token still comes out.
            if (valueExpected && p_ + 1 < end_ && isLetterOrDigit(p_[1])) return lexColour(token);
            while (p_ < end_ && *p_ != '\n') ++p_;
            continue;
        }
        break;
    }

    const char* start = p_;
    const char c = *p_;
    if (c == '\n') {
        // Made before line_ goes up, so a Newline token carries the number of the line it ends.
        make(token, TokenKind::Newline, start, 1);
        ++p_;
        ++line_;
        return;
    }
    if (isIdentStart(c)) {
        while (p_ < end_ && isIdentChar(*p_)) ++p_;
        return make(token, TokenKind::Ident, start, static_cast<std::size_t>(p_ - start));
    }
    // Numbers have no sign: "-5" gives Minus, then 5. A '.' starts a number only before a digit,
    // so ".5" is a number and ".." reaches the switch.
    if (isDigit(c) || (c == '.' && p_ + 1 < end_ && isDigit(p_[1]))) return lexNumber(token);
    if (c == '"') return lexString(token);
    if (c == '@') return lexRef(token);

    // At the end of the text '\0' stands in, which matches neither "->" nor "..".
    const char following = p_ + 1 < end_ ? p_[1] : '\0';
    TokenKind kind = TokenKind::Error;
    std::size_t length = 1;
    switch (c) {
        case '{': kind = TokenKind::LBrace; break;
        case '}': kind = TokenKind::RBrace; break;
        case '(': kind = TokenKind::LParen; break;
        case ')': kind = TokenKind::RParen; break;
        case '[': kind = TokenKind::LBracket; break;
        case ']': kind = TokenKind::RBracket; break;
        case ',': kind = TokenKind::Comma; break;
        case ';': kind = TokenKind::Semicolon; break;
        case '=': kind = TokenKind::Equals; break;
        case '+': kind = TokenKind::Plus; break;
        case '*': kind = TokenKind::Star; break;
        case '/': kind = TokenKind::Slash; break;
        case '%': kind = TokenKind::Percent; break;
        case '-':
            kind = following == '>' ? TokenKind::Arrow : TokenKind::Minus;
            length = following == '>' ? 2 : 1;
            break;
        case '.':
            kind = following == '.' ? TokenKind::DotDot : TokenKind::Dot;
            length = following == '.' ? 2 : 1;
            break;
        default: break;
    }
    if (kind == TokenKind::Error) {
        // Show a whole UTF-8 sequence rather than its first byte.
        ++p_;
        while (p_ < end_ && (static_cast<unsigned char>(*p_) & 0xC0) == 0x80) ++p_;
        return fail(token, LexError::BadCharacter, start, p_);
    }
    p_ += length;
    make(token, kind, start, length);
}

void Lexer::lexNumber(Token& token) {
    const char* start = p_;
    while (p_ < end_ && isDigit(*p_)) ++p_;
    // Most numbers in scenes are small whole numbers; they need no general conversion.
    const bool whole = p_ - start <= 15 && !(p_ < end_ && (*p_ == '.' || isIdentChar(*p_)));
    if (whole) {
        // At most 15 digits, so the value fits a long long and is below 2^53, which a double holds
        // exactly. ".5" has no leading digits but does not come here, because the '.' rules it
        // out.
        long long value = 0;
        for (const char* q = start; q < p_; ++q) value = value * 10 + (*q - '0');
        make(token, TokenKind::Number, start, static_cast<std::size_t>(p_ - start));
        token.number = static_cast<double>(value);
        return;
    }
    // A '.' belongs to the number only before a digit, so "0..10" is 0, '..', 10.
    if (p_ + 1 < end_ && *p_ == '.' && isDigit(p_[1])) {
        ++p_;
        while (p_ < end_ && isDigit(*p_)) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        // Looks ahead with q and moves p_ only if a digit follows, so "2e-3" is taken whole. In
        // "2e" the cursor stays on the 'e', and the check below reports "2e" as a BadNumber.
        const char* q = p_ + 1;
        if (q < end_ && (*q == '+' || *q == '-')) ++q;
        if (q < end_ && isDigit(*q)) {
            p_ = q;
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
    }
    if (p_ < end_ && isIdentChar(*p_)) {
        while (p_ < end_ && isIdentChar(*p_)) ++p_;
        return fail(token, LexError::BadNumber, start, p_);
    }
    make(token, TokenKind::Number, start, static_cast<std::size_t>(p_ - start));
    // The token is already a Number here; fail turns it into an Error if the conversion reports
    // one or stops before p_.
    const auto [end, error] = engine::parseFloat(start, p_, token.number);
    if (error != std::errc() || end != p_) fail(token, LexError::NumberOutOfRange, start, p_);
}

void Lexer::lexString(Token& token) {
    const char* quote = p_;
    ++p_;
    const char* start = p_;
    while (p_ < end_ && *p_ != '"' && *p_ != '\n') {
        // Skip the escaped character, so \" does not end the string.
        if (*p_ == '\\' && p_ + 1 < end_ && p_[1] != '\n') ++p_;
        ++p_;
    }
    // A string never crosses a line. The newline is left unread, so the next token is Newline and
    // the damage stays on this line.
    if (p_ == end_ || *p_ == '\n') return fail(token, LexError::UnterminatedString, quote, p_);
    make(token, TokenKind::String, start, static_cast<std::size_t>(p_ - start));
    ++p_;
}

void Lexer::lexRef(Token& token) {
    const char* at = p_;
    ++p_;
    // Only the '@' is consumed; the next call reads the quoted path as a String token.
    if (p_ < end_ && *p_ == '"') return make(token, TokenKind::At, at, 1);
    const char* start = p_;
    // "@Target->Class.Op()" without spaces: the arrow ends the path.
    while (p_ < end_ && isRefChar(*p_) && !(*p_ == '-' && p_ + 1 < end_ && p_[1] == '>')) ++p_;
    if (p_ == start) return fail(token, LexError::EmptyRef, at, p_);
    make(token, TokenKind::RefPath, start, static_cast<std::size_t>(p_ - start));
}

void Lexer::lexColour(Token& token) {
    const char* hash = p_;
    ++p_;
    const char* start = p_;
    while (p_ < end_ && isIdentChar(*p_)) ++p_;
    // All identifier characters were taken, so "#12345g" is one BadColour and not a colour with a
    // stray letter behind it. The error text includes the '#', the Colour text does not.
    const std::size_t length = static_cast<std::size_t>(p_ - start);
    bool hex = length == 6 || length == 8;
    for (const char* q = start; hex && q < p_; ++q) hex = isHexDigit(*q);
    if (!hex) return fail(token, LexError::BadColour, hash, p_);
    make(token, TokenKind::Colour, start, length);
}

}  // namespace engine::scene_text
