// The password hash: SHA-256, HMAC and PBKDF2 against published vectors, and the stored form
// that the login compares with.
#include "data/password_hash.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sha256.h"
#include "platform/secure_random.h"

namespace {

// Checks the password hashing from the bottom up: SHA-256, HMAC and PBKDF2 against fixed vectors,
// then the stored text that HashPassword makes and PasswordMatches reads, and last the random
// bytes. Hex turns results into lower-case text, high half of each byte first, so 0x0b becomes
// "0b" and compares directly with the vectors. HashPassword gives a new text at each call, so its
// result is checked by shape and by matching. The class for the stored form builds its texts by
// hand to control each field.
std::string Hex(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < size; ++i) {
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0x0F];
  }
  return hex;
}

std::string Hex(const data::Sha256Digest& digest) { return Hex(digest.data(), digest.size()); }
std::string Hex(const std::vector<std::uint8_t>& bytes) { return Hex(bytes.data(), bytes.size()); }

struct DigestCase {
  std::string message;
  const char* digest;
};

// The lengths around 55, 56 and 64 bytes are where the padding needs one block or two.
TEST(Sha256Test, MatchesPublishedDigests) {
  const DigestCase cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const DigestCase& c : cases) {
    // Prints the length instead of the message, because one message is a million bytes long.
    EXPECT_EQ(Hex(data::Sha256Of(c.message)), c.digest) << c.message.size() << " bytes";
  }
}

TEST(Sha256Test, PiecesGiveTheDigestOfTheWhole) {
  const std::string message(200, 'x');
  // The cuts lie around the 64-byte block: 63, 64 and 65 leave it one short, exactly full and one
  // over, while 130 passes two whole blocks before the second piece. Bytes kept between two Add
  // calls must not be lost or hashed twice.
  for (const std::size_t cut : {1u, 55u, 63u, 64u, 65u, 130u}) {
    data::Sha256 hash;
    hash.Add(std::string_view(message).substr(0, cut));
    hash.Add(std::string_view(message).substr(cut));
    EXPECT_EQ(Hex(hash.Finish()), Hex(data::Sha256Of(message))) << "cut at " << cut;
  }
}

TEST(HmacSha256Test, MatchesPublishedVectors) {
  EXPECT_EQ(Hex(data::HmacSha256(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(Hex(data::HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than a block is hashed first.
  EXPECT_EQ(Hex(data::HmacSha256(std::string(131, '\xaa'),
                                 "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Pbkdf2HmacSha256Test, MatchesPublishedVectors) {
  // 64 bytes are twice the length of one SHA-256 result, so the joining of two PBKDF2 blocks is
  // checked as well.
  EXPECT_EQ(Hex(data::Pbkdf2HmacSha256("passwd", "salt", 1, 64)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  EXPECT_EQ(Hex(data::Pbkdf2HmacSha256("Password", "NaCl", 80000, 64)),
            "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
            "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
}

TEST(PasswordHashTest, IsSaltedSlowAndNeverTheClearText) {
  const std::string first = data::HashPassword("Secret1");
  const std::string second = data::HashPassword("Secret1");
  // The fields are scheme, rounds, salt and hash. The salt's 32 hex digits stand for 16 bytes and
  // the hash's 64 for 32 bytes; the dollar signs are escaped because a regex would read them as
  // the end of the text.
  EXPECT_THAT(first, testing::MatchesRegex("pbkdf2-sha256\\$[0-9]+\\$[0-9a-f]{32}\\$[0-9a-f]{64}"));
  // stoul stops at the first character that is no digit, here the next '$', so only the round
  // count is read.
  EXPECT_GE(std::stoul(first.substr(first.find('$') + 1)), 100000u);
  EXPECT_NE(first, second) << "two hashes of one password share their salt";
  EXPECT_EQ(first.find("Secret1"), std::string::npos);
}

struct TypedCase {
  const char* typed;
  bool matches;
};

TEST(PasswordHashTest, MatchesOnlyTheSamePasswordByteForByte) {
  // Hashed once for all the cases, since each hash takes many rounds. The cases differ from the
  // password by letter case, a trailing space, a missing last character or everything.
  const std::string stored = data::HashPassword("Secret密码1");
  const TypedCase cases[] = {
      {"Secret密码1", true},   {"secret密码1", false}, {"SECRET密码1", false},
      {"Secret密码1 ", false}, {"Secret密码", false},  {"", false},
  };
  for (const TypedCase& c : cases) {
    EXPECT_EQ(data::PasswordMatches(stored, c.typed), c.matches) << '"' << c.typed << '"';
  }
}

TEST(PasswordHashTest, EmptyStoredValueMatchesOnlyEmptyEntry) {
  // An empty stored value stands for no password, so only an empty entry fits it; a single space
  // already counts as a wrong one.
  EXPECT_TRUE(data::PasswordMatches("", ""));
  EXPECT_FALSE(data::PasswordMatches("", " "));
  EXPECT_FALSE(data::PasswordMatches("", "x"));
  // The hash of the empty password is a full stored text and takes the other route to the same
  // answers.
  const std::string hashOfEmpty = data::HashPassword("");
  EXPECT_TRUE(data::PasswordMatches(hashOfEmpty, ""));
  EXPECT_FALSE(data::PasswordMatches(hashOfEmpty, "x"));
}

// Built with one round so that the cases stay quick; the stored count is what is used.
class StoredFormTest : public testing::Test {
 protected:
  const std::string salt = "00112233445566778899aabbccddeeff";
  // Belongs to the password 密码Ab with the salt above and one round; changing any of these means
  // computing it anew.
  const std::string hash = "0b45160ae45dddb8fe3fe87d6decc6d592bf9a4ede2c5c619b10cbe994b7debb";
  std::string Stored(const std::string& scheme, const std::string& rounds) const {
    return scheme + "$" + rounds + "$" + salt + "$" + hash;
  }
};

TEST_F(StoredFormTest, UsesTheStoredRoundsAndSalt) {
  EXPECT_TRUE(data::PasswordMatches(Stored("pbkdf2-sha256", "1"), "密码Ab"));
  // Only the round count differs from the line above. The match must fail, which shows that the
  // count is taken from the stored text.
  EXPECT_FALSE(data::PasswordMatches(Stored("pbkdf2-sha256", "2"), "密码Ab"));
}

TEST_F(StoredFormTest, RefusesAnythingButAWellFormedHash) {
  std::string tampered = Stored("pbkdf2-sha256", "1");
  // Replaces the last digit with another valid hex digit, so the form stays correct and only the
  // value is wrong.
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  // Apart from the clear password, each entry spoils one part of a text that would match: the last
  // digit, the scheme, a round count that is zero, no number or very large, an extra '$', a
  // missing hash, an empty salt, a hash cut to 62 digits, and a salt cut to 31.
  const std::string cases[] = {
      "密码Ab",  // a password kept in the clear is not accepted as one
      tampered,
      Stored("pbkdf2-sha1", "1"),
      Stored("pbkdf2-sha256", "0"),
      Stored("pbkdf2-sha256", "x1"),
      Stored("pbkdf2-sha256", "99999999"),
      Stored("pbkdf2-sha256", "1") + "$",
      "pbkdf2-sha256$1$" + salt,
      "pbkdf2-sha256$1$$" + hash,
      "pbkdf2-sha256$1$" + salt + "$" + hash.substr(2),
      "pbkdf2-sha256$1$" + salt.substr(1) + "$" + hash,
  };
  for (const std::string& stored : cases) {
    EXPECT_FALSE(data::PasswordMatches(stored, "密码Ab")) << stored;
    // Typing the stored text itself must fail too, which rules out a plain comparison of the two
    // strings as a fallback.
    EXPECT_FALSE(data::PasswordMatches(stored, stored)) << stored;
  }
}

TEST(SecureRandomTest, GivesFreshBytesEachTime) {
  const auto first = platform::SecureRandomBytes(32);
  const auto second = platform::SecureRandomBytes(32);
  // Both results must hold a value before they are dereferenced below, so this stops the test if
  // either is empty.
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->size(), 32u);
  EXPECT_NE(*first, *second);
  // Catches a buffer that was returned with its initial zeros and never filled.
  EXPECT_NE(*first, std::vector<std::uint8_t>(32, 0));
}

}  // namespace
