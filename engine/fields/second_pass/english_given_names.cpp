// english_given_names.cpp: common English given names.
//
//   const std::vector<std::string>&  EnglishGivenNames()

#include "engine/fields/second_pass/english_given_names.h"

namespace engine {

namespace {

// Men's names, then women's; the frequent ones of English-speaking countries
// and the short forms and single-word names cards in Asia favour.
const char* const kGivenNames[] = {
    "james", "john", "robert", "michael", "william", "david", "richard", "joseph", "thomas", "charles",
    "christopher", "daniel", "matthew", "anthony", "mark", "donald", "steven", "stephen", "paul", "andrew",
    "joshua", "kenneth", "kevin", "brian", "george", "timothy", "ronald", "edward", "jason", "jeffrey",
    "ryan", "jacob", "gary", "nicholas", "eric", "jonathan", "larry", "justin", "scott", "brandon",
    "benjamin", "samuel", "gregory", "alexander", "frank", "patrick", "raymond", "jack", "dennis", "jerry",
    "tyler", "aaron", "adam", "nathan", "henry", "douglas", "peter", "kyle", "noah", "ethan",
    "jeremy", "walter", "christian", "keith", "roger", "terry", "austin", "sean", "gerald", "carl",
    "harold", "dylan", "arthur", "lawrence", "jordan", "jesse", "bryan", "billy", "bruce", "gabriel",
    "joe", "logan", "alan", "albert", "wayne", "randy", "vincent", "vince", "mason", "roy",
    "ralph", "bobby", "russell", "bradley", "philip", "eugene", "louis", "harry", "leo", "tony",
    "martin", "allen", "simon", "jimmy", "ivan", "victor", "oscar", "alex", "leon", "max",
    "sam", "ben", "tom", "tim", "ken", "ray", "jay", "dean", "neil", "ian",
    "colin", "nick", "andy", "danny", "johnny", "felix", "edwin", "calvin", "marcus", "howard",
    "hugo", "jackson", "lucas", "owen", "sunny", "bill", "bob", "dick", "mike", "steve",
    "mary", "patricia", "jennifer", "linda", "elizabeth", "barbara", "susan", "jessica", "sarah", "karen",
    "lisa", "nancy", "betty", "margaret", "sandra", "ashley", "kimberly", "emily", "donna", "michelle",
    "carol", "amanda", "dorothy", "melissa", "deborah", "stephanie", "rebecca", "sharon", "laura", "cynthia",
    "kathleen", "amy", "angela", "shirley", "anna", "brenda", "pamela", "emma", "nicole", "helen",
    "samantha", "katherine", "christine", "rachel", "carolyn", "janet", "catherine", "maria", "heather", "diane",
    "ruth", "julie", "olivia", "joyce", "virginia", "victoria", "kelly", "lauren", "christina", "joan",
    "evelyn", "judith", "megan", "andrea", "cheryl", "hannah", "jacqueline", "martha", "gloria", "teresa",
    "ann", "sara", "frances", "kathryn", "janice", "jean", "abigail", "alice", "judy", "sophia",
    "grace", "denise", "amber", "doris", "diana", "natalie", "charlotte", "marie", "tina", "vivian",
    "lily", "cindy", "jenny", "sandy", "wendy", "iris", "irene", "rose", "ivy", "fiona",
    "joy", "cherry", "bella", "candy", "crystal", "daisy", "eva", "kate", "lucy", "nina",
    "sally", "tracy", "winnie", "yvonne", "zoe", "annie", "cathy", "elaine", "jane", "jessie",
    "kitty", "mandy", "peggy", "rita", "ruby", "stella", "vicky", "coco", "angel", "apple",
    "anne", "sophie", "claire", "chloe", "jasmine", "sylvia", "monica", "gina", "amelia",
};

}  // namespace

/*
 * EnglishGivenNames
 * Notes:
 *   1. Built once from the table, a name listed twice kept once.
 */
const std::vector<std::string>& EnglishGivenNames() {
  // The lambda runs when control first passes here, and the language makes later or concurrent
  // callers wait for that one initialisation. The vector is const from then on and lives until
  // static destruction, so the reference handed out stays valid between calls.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    // Entries are copied as spelled, with no case folding. JoinedEnglishNameSpaceAt lowers its
    // word before searching this list, so a table entry holding a capital would never match there.
    // With the surname pinyin "tao", "jennytao" leaves the rest "jenny", which is found here, and
    // the space goes at offset 5.
    for (const char* name : kGivenNames) {
      bool seen = false;
      // The comparison is of whole strings by content, not of pointers, so "ann" and "anna" both
      // stay while a second "ann" would be dropped. Once seen is true the remaining comparisons
      // are short-circuited. The scan is quadratic in the table's length, which is paid only in
      // the single build.
      for (const std::string& s : out) seen = seen || s == name;
      // Names keep the table's order, which is not alphabetical. A lookup therefore has to be
      // linear, as the std::find in JoinedEnglishNameSpaceAt is; a binary search would miss names.
      if (!seen) out.emplace_back(name);
    }
    return out;
  }();
  return names;
}

}  // namespace engine
