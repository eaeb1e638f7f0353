#pragma once
// Text helpers shared by the readers of the suite's text files and the message and
// listing code. Token separators are blank, tab, line feed, vertical tab, form feed,
// carriage return and comma. Display lines hold at most 60 characters.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

// Cuts the first token off text into out (which must hold it and its terminator) and
// returns its length; text keeps what follows the token and the one separator after
// it. Without a token both become empty and the result is 0.
int NextToken(char* out, char* text);
int NextToken(std::string& out, std::string& text);
// The next token converted as atof does; 0 when there is none.
double NextTokenDouble(char* text);
double NextTokenDouble(std::string& text);
// The next token as a decimal integer (leading digits, optional sign); 0 when none.
int32_t NextTokenLong(char* text);
// n values from successive tokens; a missing token gives 0.
void ReadFloatTokens(char* text, float* values, int n);

// Cuts the first display line (at most 60 characters, without its line break) off the
// text and returns its length; line must hold 61 characters. A line break is "\r\n" or
// "\n" typed as escapes, or a real CR LF or LF, starting within the first 60
// characters; else the line wraps after the last separator of its last 20 characters.
int TakeTextLine(char* line, char* text);
int TakeTextLine(std::string& line, std::string& text);
// Display lines of the text, up to the first empty one.
int CountTextLines(const char* text);
int CountTextLines(const std::string& text);

// A title as the files keep it (each line break typed as backslash and n) and as an edit
// box shows it (CR LF), and back.
std::string TitleForEdit(const std::string& stored);
std::string TitleForStore(const std::string& edited);

// Replaces find by the replacement, again from the start until none is left. A find of
// a tab (or backslash and t) expands tabs with the replacement as the tab stop fill.
void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement);
std::string RightPart(const std::string& text, int n);
std::string DropLeft(const std::string& text, int n);
void MakeUpper(std::string& text);
void MakeLower(std::string& text);
bool StringsEqualNoCase(const std::string& a, const std::string& b);
bool EqualsNoCase(const std::string& text, const char* cstring);  // false for null
// The (up to) four characters from the position; from the start for a position of 0 or
// less, fewer near the end.
std::string MidFour(const std::string& text, int position);

// Between the dialogs' string lists and vectors of texts: each empties the target, copies
// every entry (made relative to the base folder by the ...Relative forms) and returns the
// number of entries.
int FillStringList(const std::vector<std::string>& from, std::list<std::string>& to);
int FillStringListRelative(const std::vector<std::string>& from, std::list<std::string>& to,
                           const std::string& base);
int CopyStringList(const std::list<std::string>& from, std::vector<std::string>& to);
int CopyStringListRelative(const std::list<std::string>& from, std::vector<std::string>& to,
                           const std::string& base);

// Six random lower-case letters and a terminator into a buffer of 7; names made within
// the same second differ.
void MakeRandomLetters(char* buffer);
