#include "scene3d/engine/terrain/qvreadstreambufcallback.h"

#include <gtest/gtest.h>

#include <istream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// A member of the given bytes placed after other file content, read through the callback.
std::string ReadMember(QVReadStreambufCallback& cb, const std::string& file, size_t at, size_t n) {
  std::stringbuf source(file);
  source.pubseekpos(static_cast<std::streamoff>(at));
  cb.init(&source, n);
  std::istream in(&cb);
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
  return out;
}

std::string Scramble(const std::string& plain, int32_t startPos) {
  const auto key = BuildTerrainKey();
  std::string s = plain;
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<char>(static_cast<uint8_t>(s[i]) ^ key[(startPos + i) % kTerrainKeyLength]);
  return s;
}

TEST(QVReadStreambufCallback, DeliversExactlyTheMemberThenEndOfFile) {
  std::string member;
  for (int i = 0; i < 1000; ++i) member += static_cast<char>(i * 7 % 256);
  const std::string file = "HEAD" + member + "TAIL";
  QVReadStreambufCallback cb;
  EXPECT_EQ(ReadMember(cb, file, 4, member.size()), member);
  EXPECT_EQ(ReadMember(cb, file, 4, 0), "");
  // A count past the file's end stops at the file's end.
  EXPECT_EQ(ReadMember(cb, file, file.size() - 2, 50), "IL");
}

TEST(QVReadStreambufCallback, StartValuesChooseTheKeyPosition) {
  const auto key = BuildTerrainKey();
  std::string plain(500, '\0');
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>('a' + i % 26);
  struct Case {
    int32_t start, position;
  };
  for (const Case& c : {Case{418, 0}, Case{210, 1}, Case{5, 5}, Case{-3, 0}}) {
    QVReadStreambufCallback cb;
    cb.SetKey(key.data(), c.start);
    EXPECT_EQ(cb.StartPosition(), c.position) << c.start;
    const std::string scrambled = Scramble(plain, c.position);
    ASSERT_NE(scrambled, plain);
    EXPECT_EQ(ReadMember(cb, scrambled, 0, plain.size()), plain) << c.start;
    // Every member starts again at the start position.
    EXPECT_EQ(ReadMember(cb, scrambled, 0, plain.size()), plain) << c.start;
  }
  QVReadStreambufCallback clear;
  clear.SetKey(nullptr, 0);
  EXPECT_FALSE(clear.HasKey());
  EXPECT_EQ(ReadMember(clear, plain, 0, plain.size()), plain);
}

// Block reads, as the archive reads a member, give what byte-by-byte reading gives, also
// after a character was peeked and when the block asks for more than the member holds.
TEST(QVReadStreambufCallback, BlockReadsMatchByteReads) {
  const auto key = BuildTerrainKey();
  std::string plain(700, '\0');
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 13 % 251);
  const std::string file = "xx" + Scramble(plain, 7) + "yy";
  QVReadStreambufCallback cb;
  cb.SetKey(key.data(), 7);
  std::stringbuf source(file);
  source.pubseekpos(2);
  cb.init(&source, plain.size());
  std::istream in(&cb);
  EXPECT_EQ(in.peek(), static_cast<unsigned char>(plain[0]));
  std::string got(300, '\0');
  in.read(got.data(), 300);
  std::string rest(1000, '\0');
  in.read(rest.data(), 1000);
  EXPECT_EQ(in.gcount(), 400);
  EXPECT_EQ(got + rest.substr(0, 400), plain);
}

}  // namespace
