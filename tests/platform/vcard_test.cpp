/*
 * Checks the writing and reading of contacts as vCard text, and the multi-value lists that hold
 * phones, addresses and the like. Round-trip tests write a record, read it back and compare every
 * field listed in ExpectSamePerson. Others look at the exact text written, at a card in another
 * program's style, and at texts that must be refused. The last tests cover composite names and the
 * identifiers of list entries.
 */
#include "platform/contacts/vcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/contacts/labels.h"
#include "platform/contacts/vcard_text.h"

namespace platform {
namespace {

// The contact the card editor saves: a name, two companies, a title, a phone,
// an e-mail, a street and a post code, a note, messaging and a social profile.
PersonRecord EditorContact() {
  PersonRecord p;
  p.lastName = "张三";
  p.organization = "甲公司乙公司";
  p.jobTitle = "经理";
  p.note = "ab";
  p.imageData = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 0xFF, 0xD9};
  p.phones.add("13800138000", kABPersonPhoneMobileLabel);
  p.phones.add("010-12345678", kABPersonPhoneIPhoneLabel);
  // This label holds a semicolon, a comma, quotes and a caret. They could break a label written as
  // a quoted parameter if it were not escaped.
  p.phones.add("010-87654321", "私人; 备用, \"夜间\" ^");
  p.emails.add("zhangsan@example.com", kABWorkLabel);
  p.urls.add("http://example.com/a,b", kABPersonHomePageLabel);
  PostalAddress street;
  street.street = "北京市海淀区中关村大街1号";
  p.addresses.add(street, kABWorkLabel);
  // The second address has only a post code and a country code, which tests that empty parts keep
  // their places.
  PostalAddress zip;
  zip.zip = "100080";
  zip.countryCode = "cn";
  p.addresses.add(zip, kABHomeLabel);
  p.instantMessages.add({kABPersonInstantMessageServiceQQ, "12345"}, kABPersonInstantMessageServiceQQ);
  p.instantMessages.add({kABPersonInstantMessageServiceGoogleTalk, "zs@example.com"},
                        kABPersonInstantMessageServiceGoogleTalk);
  p.socialProfiles.add({kABPersonSocialProfileServiceSinaWeibo, "张三的微博"}, kABPersonSocialProfileServiceSinaWeibo);
  return p;
}

PersonRecord ReadOne(const std::string& text) {
  std::vector<PersonRecord> people;
  std::string error;
  // EXPECT is used because the ASSERT macros need a function that returns void. After a failure
  // the caller gets an empty record and its own checks can still run.
  EXPECT_TRUE(ReadVCards(text, &people, &error)) << error;
  EXPECT_EQ(people.size(), 1u);
  return people.empty() ? PersonRecord() : people.front();
}

// Compares field by field, so that a failure names the field that was lost. A field added to
// PersonRecord needs a line here, or the round-trip tests will not notice when it goes missing.
void ExpectSamePerson(const PersonRecord& a, const PersonRecord& b) {
  EXPECT_EQ(a.firstName, b.firstName);
  EXPECT_EQ(a.lastName, b.lastName);
  EXPECT_EQ(a.nickname, b.nickname);
  EXPECT_EQ(a.organization, b.organization);
  EXPECT_EQ(a.department, b.department);
  EXPECT_EQ(a.jobTitle, b.jobTitle);
  EXPECT_EQ(a.note, b.note);
  EXPECT_EQ(a.imageData, b.imageData);
  EXPECT_EQ(a.phones, b.phones);
  EXPECT_EQ(a.emails, b.emails);
  EXPECT_EQ(a.urls, b.urls);
  EXPECT_EQ(a.addresses, b.addresses);
  EXPECT_EQ(a.instantMessages, b.instantMessages);
  EXPECT_EQ(a.socialProfiles, b.socialProfiles);
  EXPECT_EQ(a.otherProperties, b.otherProperties);
}

TEST(VCardTest, EditorContactRoundTripsWithExactLabels) {
  const PersonRecord original = EditorContact();
  const PersonRecord back = ReadOne(WriteVCard(original));
  ExpectSamePerson(back, original);
  // Both this phone and the next are written with TYPE=cell, so the type alone could not tell them
  // apart. The exact labels survive through the X-CARD-LABEL parameter.
  EXPECT_EQ(back.phones.labelAtIndex(0), "_$!<Mobile>!$_");
  EXPECT_EQ(back.phones.labelAtIndex(1), "iPhone");
  EXPECT_EQ(back.compositeName(), "张三");
}

TEST(VCardTest, EmptyLabelsRoundTripEmpty) {
  // Without its label parameter a value would read back labelled by its types
  // ("Other") or, for an account, by its service.
  PersonRecord p;
  p.lastName = "Li";
  p.phones.add("13800138000", "");
  p.emails.add("li@example.com", "");
  p.socialProfiles.add({"X-CARD-LFILE", "4.0"}, "");
  p.instantMessages.add({kABPersonInstantMessageServiceQQ, "12345"}, "");
  ExpectSamePerson(ReadOne(WriteVCard(p)), p);
}

TEST(VCardTest, TextsWithSeparatorsAndLineBreaksRoundTrip) {
  PersonRecord p;
  // The texts from here on are full of characters that separate or escape parts of a card:
  // semicolons, commas, backslashes, quotes, carets and line breaks.
  p.firstName = "Ann; \"Jr\"";
  p.lastName = "O'Neil, \\ Smith";
  p.department = "R&D;Lab";
  p.note = "line one\nline two; a, b \\ c";
  p.nickname = "^caret^";
  PostalAddress a{"Rm 1; Bldg 2\nBack door", "City, X", "ST", "12345", "Country", "xx"};
  // The label travels as a parameter, not as a value, so its line break has to be escaped there as
  // well. Left raw, it would end the line in the middle of the property.
  p.addresses.add(a, "a label\nwith a line break");
  // A property without a field of its own is held as one raw line and must come back character for
  // character.
  p.otherProperties.push_back("X-CUSTOM;X-P=\"q\":kept, as; read");
  ExpectSamePerson(ReadOne(WriteVCard(p)), p);
}

TEST(VCardTest, WrittenCardIsFoldedCrlfUtf8WithTypes) {
  PersonRecord p = EditorContact();
  // The 40 letters leave fewer than 35 bytes of a 75-byte line, so the fold falls among the
  // Chinese characters. Each takes three bytes in UTF-8, and a cut at a plain byte count could
  // split one.
  p.note = std::string(40, 'x') + "这是一段很长的中文备注，用来检查折行不会把一个字切成两半。" + std::string(100, 'y');
  const std::string text = WriteVCard(p);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(text.rfind("BEGIN:VCARD\r\nVERSION:4.0\r\n", 0), 0u);
  EXPECT_NE(text.find("TEL;TYPE=cell;X-CARD-LABEL=\"_$!<Mobile>!$_\":13800138000\r\n"), std::string::npos);
  EXPECT_NE(text.find("TEL;TYPE=cell;X-CARD-LABEL=\"iPhone\":010-12345678\r\n"), std::string::npos);
  EXPECT_NE(text.find("EMAIL;TYPE=work;"), std::string::npos);
  // An address has seven parts split by semicolons. The five before the post code stand for empty
  // parts, and the country code goes into the CC parameter because the last part is for the
  // country's name.
  EXPECT_NE(text.find("ADR;TYPE=home;X-CARD-LABEL=\"_$!<Home>!$_\";CC=\"cn\":;;;;;100080;\r\n"), std::string::npos);
  EXPECT_NE(text.find("IMPP;X-CARD-LABEL=\"QQ\";SERVICE-TYPE=\"QQ\":x-qq:12345\r\n"), std::string::npos);
  EXPECT_NE(text.find("SOCIALPROFILE;X-CARD-LABEL=\"SinaWeibo\";SERVICE-TYPE=\"SinaWeibo\";VALUE=text:"),
            std::string::npos);
  EXPECT_NE(text.find("PHOTO:data:image/jpeg;base64,"), std::string::npos);
  EXPECT_NE(text.find("N:张三;;;;\r\n"), std::string::npos);
  EXPECT_NE(text.find("ORG:甲公司乙公司\r\n"), std::string::npos);
  size_t start = 0;
  int lines = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    // This must stop the test. If the search failed, end + 2 would wrap round to 1 and the loop
    // would never finish.
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(start, end - start);
    // The size counts bytes, not characters, and leaves out the line break. Each physical line
    // must also be valid UTF-8 by itself, which fails if a fold splits a character.
    EXPECT_LE(line.size(), 75u) << line;
    EXPECT_TRUE(vcard::IsValidUtf8(line)) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    start = end + 2;
    ++lines;
  }
  EXPECT_GT(lines, 20);
}

TEST(VCardTest, DesktopCardReadsWithTypeMappedLabels) {
  // This card differs from the written ones on purpose: bare line feeds, version 3.0, a type given
  // without TYPE=, a repeated TYPE and a grouped property. The folded note goes on after two
  // spaces; the first marks the fold and is dropped, the second belongs to the text.
  const std::string text =
      "BEGIN:VCARD\n"
      "VERSION:3.0\n"
      "PRODID:-//Desktop Contacts//EN\n"
      "N:Smith;John;Q;Dr.;\n"
      "FN:Dr. John Q Smith\n"
      "ORG:Example Ltd.;Sales\n"
      "TEL;TYPE=CELL,VOICE:+1 555 0100\n"
      "TEL;TYPE=WORK;TYPE=FAX:+1 555 0101\n"
      "TEL;TYPE=HOME:+1 555 0102\n"
      "TEL;PAGER:+1 555 0103\n"
      "item1.TEL:+1 555 0104\n"
      "item1.X-LABEL:custom\n"
      "EMAIL;TYPE=INTERNET,WORK:john@example.com\n"
      "EMAIL:john@home.example\n"
      "ADR;TYPE=HOME:;;1 Main St;Springfield;IL;62701;USA\n"
      "URL:http\\://example.com\n"
      "IMPP:xmpp:john@example.com\n"
      "NOTE:first line\\nsecond line that is folded\n"
      "  onto a second physical line\n"
      "PHOTO;VALUE=uri:http://127.0.0.1:1/photo.jpg\n"
      "END:VCARD\n";
  const PersonRecord p = ReadOne(text);
  EXPECT_EQ(p.compositeName(), "Dr. John Q Smith");
  EXPECT_EQ(p.organization, "Example Ltd.");
  EXPECT_EQ(p.department, "Sales");
  EXPECT_EQ(p.note, "first line\nsecond line that is folded onto a second physical line");
  // Types become labels: CELL gives mobile even beside VOICE, WORK and FAX together give the work
  // fax label, and a phone without a type gets the other label. The item1.X-LABEL line does not
  // name its phone; it is kept among the other properties.
  const std::vector<std::string> phoneLabels = {kABPersonPhoneMobileLabel, kABPersonPhoneWorkFAXLabel, kABHomeLabel,
                                                kABPersonPhonePagerLabel, kABOtherLabel};
  ASSERT_EQ(p.phones.count(), phoneLabels.size());
  for (size_t i = 0; i < phoneLabels.size(); ++i) EXPECT_EQ(p.phones.labelAtIndex(i), phoneLabels[i]) << i;
  EXPECT_EQ(p.phones.valueAtIndex(0), "+1 555 0100");
  ASSERT_EQ(p.emails.count(), 2u);
  EXPECT_EQ(p.emails.labelAtIndex(0), kABWorkLabel);
  EXPECT_EQ(p.emails.labelAtIndex(1), kABOtherLabel);
  ASSERT_EQ(p.addresses.count(), 1u);
  EXPECT_EQ(p.addresses.labelAtIndex(0), kABHomeLabel);
  // The street is the third part of the address, after two empty ones. The country's name is read,
  // but no code is made from it.
  EXPECT_EQ(p.addresses.valueAtIndex(0), (PostalAddress{"1 Main St", "Springfield", "IL", "62701", "USA", ""}));
  ASSERT_EQ(p.urls.count(), 1u);
  EXPECT_EQ(p.urls.valueAtIndex(0), "http://example.com");
  EXPECT_EQ(p.urls.labelAtIndex(0), kABPersonHomePageLabel);
  ASSERT_EQ(p.instantMessages.count(), 1u);
  // The xmpp scheme is split off the address and read as the GoogleTalk service.
  EXPECT_EQ(p.instantMessages.valueAtIndex(0), (ServiceAccount{"GoogleTalk", "john@example.com"}));
  EXPECT_TRUE(p.imageData.empty());  // a photo elsewhere is never fetched
  const std::vector<std::string> kept = {"PRODID:-//Desktop Contacts//EN", "item1.X-LABEL:custom",
                                         "PHOTO;VALUE=uri:http://127.0.0.1:1/photo.jpg"};
  // What has no field of its own is kept whole, group prefix included, in the order of the card.
  EXPECT_EQ(p.otherProperties, kept);
}

TEST(VCardTest, OnlyAFormattedNameIsKeptAsTheFamilyName) {
  const PersonRecord p = ReadOne("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:王伟\r\nEND:VCARD\r\n");
  // Without an N property the formatted name goes into the family name unsplit, so the composite
  // name still shows it unchanged.
  EXPECT_EQ(p.lastName, "王伟");
  EXPECT_EQ(p.compositeName(), "王伟");
}

TEST(VCardTest, SeveralCardsInOneText) {
  PersonRecord a, b;
  a.firstName = "A";
  b.firstName = "B";
  std::vector<PersonRecord> people;
  std::string error;
  // The two cards can simply be joined, because each written card ends with its own line break.
  ASSERT_TRUE(ReadVCards(WriteVCard(a) + WriteVCard(b), &people, &error)) << error;
  ASSERT_EQ(people.size(), 2u);
  EXPECT_EQ(people[1].firstName, "B");
}

TEST(VCardTest, TextsThatAreNoCardsAreRefused) {
  // In order: an empty text, a text without a card, a card that never ends, a card inside a card,
  // bytes that are not UTF-8, and an end without a beginning.
  const std::vector<std::string> texts = {
      "",
      "hello",
      "BEGIN:VCARD\r\nN:a;;;;\r\n",
      "BEGIN:VCARD\r\nBEGIN:VCARD\r\nEND:VCARD\r\nEND:VCARD\r\n",
      "BEGIN:VCARD\r\nN:\xFF\xFE;;;;\r\nEND:VCARD\r\n",
      "END:VCARD\r\n",
  };
  for (const std::string& text : texts) {
    // Both outputs are new in each round, so an error left by an earlier text cannot satisfy the
    // check below.
    std::vector<PersonRecord> people;
    std::string error;
    EXPECT_FALSE(ReadVCards(text, &people, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(VCardTest, CompositeNames) {
  struct Case {
    const char* last;
    const char* first;
    const char* org;
    const char* composite;
  };
  // A Chinese family name comes first with no space, even before a Latin given name, as in "王Wei".
  // Two Latin names are put given name first with a space. The organization counts only when both
  // names are empty, so "Acme" does not appear.
  const Case cases[] = {
      {"张", "三", "", "张三"},
      {"Smith", "John", "Acme", "John Smith"},
      {"王", "Wei", "", "王Wei"},
      {"", "", "甲公司", "甲公司"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    PersonRecord p;
    p.lastName = c.last;
    p.firstName = c.first;
    p.organization = c.org;
    EXPECT_EQ(p.compositeName(), c.composite);
  }
}

TEST(MultiValueTest, IdentifiersStayWithTheirEntries) {
  MultiStringValue phones;
  const auto a = phones.add("1", kABPersonPhoneMobileLabel);
  const auto b = phones.add("2", kABWorkLabel);
  const auto c = phones.add("3", kABHomeLabel);
  // Removing the middle entry moves the third one to index 1, but its identifier stays the same.
  // Code that keeps an identifier can thus find its entry after the indexes have shifted.
  ASSERT_TRUE(phones.removeAtIndex(1));
  EXPECT_EQ(phones.count(), 2u);
  EXPECT_EQ(phones.indexForIdentifier(a), 0u);
  EXPECT_EQ(phones.indexForIdentifier(c), 1u);
  EXPECT_FALSE(phones.indexForIdentifier(b).has_value());
  const auto d = phones.add("4", kABOtherLabel);
  // The identifier of a removed entry is not given to the next one added, so an old identifier
  // cannot point at a different phone by mistake.
  EXPECT_NE(d, b);
  EXPECT_EQ(phones.identifierAtIndex(2), d);
  // Three entries are left, so index 3 is just past the end. The call returns false.
  EXPECT_FALSE(phones.removeAtIndex(3));
  // Replacing changes the value and the label in place, and the entry keeps its identifier.
  EXPECT_TRUE(phones.replaceAtIndex(0, "9", kABPersonPhoneMainLabel));
  EXPECT_EQ(phones.valueAtIndex(0), "9");
  EXPECT_EQ(phones.identifierAtIndex(0), a);
}

}  // namespace
}  // namespace platform
