// Card-service replies through the reply decoding and every record reader of
// the card-service client. Input: the reply's Content-Type value, a line
// break, then the body.
//
// Besides "never crash", every record written back as JSON must read again
// into the same JSON: the mappers' write and read agree.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/card_tag.h"
#include "app/data/contact_activity.h"
#include "app/data/reply_text.h"
#include "app/data/service_records.h"
#include "app/data/time_util.h"
#include "platform/foundation/json.h"
#include "platform/foundation/object_mapper.h"

namespace {

// Writes the record, reads the text back with the JSON-text mapper, and
// checks that writing it again gives the same text.
template <class R>
void CheckRoundTrip(const R& record) {
  const std::string text = platform::RecordToJsonText(record);
  std::optional<R> again = platform::RecordFromJsonText<R>(text);
  if (!again || platform::RecordToJsonText(*again) != text) std::abort();
}

template <class R>
void CheckRoundTrips(const std::vector<R>& records) {
  for (const R& r : records) CheckRoundTrip(r);
}

void ReadDates(const std::optional<std::string>& text) {
  if (text) app::TimeUtil::getTargetDate(*text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t br = input.find('\n');
  const std::string_view contentType = br == std::string_view::npos ? std::string_view() : input.substr(0, br);
  const std::string_view body = br == std::string_view::npos ? input : input.substr(br + 1);
  const std::string text = app::ReplyBodyToText(body, contentType);

  if (std::optional<app::CardModel> card = app::CardModelFromJsonText(text)) {
    CheckRoundTrip(*card);
    ReadDates(card->Createtime);
    ReadDates(card->Modifiedtime);
  }
  if (std::optional<app::CardPlus> plus = app::CardPlusFromJsonText(text)) CheckRoundTrip(*plus);
  if (std::optional<app::CardListModel> page = app::CardListModelFromJsonText(text)) CheckRoundTrip(*page);
  if (std::optional<std::vector<app::CardModel>> cards = platform::RecordsFromJsonText<app::CardModel>(text)) {
    CheckRoundTrips(*cards);
  }
  const app::ExceptionInfo status = app::ExceptionInfoFromText(text);
  CheckRoundTrip(status);
  status.resultValue();
  CheckRoundTrip(app::UserFromText(text));
  CheckRoundTrips(app::IndustriesFromText(text));
  CheckRoundTrips(app::AreasFromText(text));
  CheckRoundTrips(app::CardgroupsFromText(text));
  CheckRoundTrip(app::CardTagFromText(text));
  CheckRoundTrips(app::CardTagsFromText(text));

  // Activities and their types are read from parsed replies by the dictionary mapper.
  std::optional<nlohmann::json> parsed = platform::ParseJson(text);
  const nlohmann::json value = parsed ? *parsed : nlohmann::json();
  for (const app::Contactactivity& a : platform::RecordsFromDictionaries<app::Contactactivity>(value)) {
    CheckRoundTrip(a);
    platform::DumpJson(a.getDictionaryData());
    ReadDates(a.Activitytime);
  }
  const app::Contactactivity one = platform::RecordFromDictionary<app::Contactactivity>(value);
  CheckRoundTrip(one);
  platform::DumpJson(one.getDictionaryData());
  CheckRoundTrips(platform::RecordsFromDictionaries<app::ActivityTypeObject>(value));
  CheckRoundTrip(platform::RecordFromDictionary<app::ActivityTypeObject>(value));
  return 0;
}
