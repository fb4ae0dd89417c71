// CardDetailView's pickers, tags and save.
#include <algorithm>
#include <functional>

#include "app/data/card_http_request_service.h"
#include "app/data/group_http_request_service.h"
#include "app/data/identifier_validator.h"
#include "app/data/other_http_request_service.h"
#include "app/service/card_detail_host.h"
#include "app/service/card_detail_view.h"
#include "app/service/card_option_picker.h"
#include "app/shell/login_defaults.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/alert_view.h"

namespace app {

namespace ui = platform::ui;

namespace {

// The choices of a reply: the records that carry both a text and an id, in
// reply order, so a chosen row maps to the record it shows.
struct Choices {
  // Entry i of texts belongs to entry i of ids; Pick reads both lists with the same row.
  std::vector<std::string> texts;
  std::vector<std::int64_t> ids;
};

// The member pointer names the field to show, so one loop serves different record types. Records A
// with id 4, B without id and C with id 9 give texts A, C and ids 4, 9; row 1 then means C and 9.
template <typename Record>
Choices ChoicesOf(const std::vector<Record>& records, std::optional<std::string> Record::*text) {
  Choices choices;
  for (const Record& r : records) {
    if (!(r.*text) || !r.Id) continue;
    choices.texts.push_back(*(r.*text));
    choices.ids.push_back(*r.Id);
  }
  return choices;
}

// Opens the picker of `choices` (when there are any) and hands the chosen
// row's text and id to `apply`.
void Pick(const Choices& choices, std::function<void(size_t row, const std::string&, std::int64_t)> apply) {
  if (choices.texts.empty()) return;
  // The callback carries its own copy of the choices, since the callers' lists are locals that end
  // when the reply has been handled.
  ShowCardOptionPicker(choices.texts, [choices, apply = std::move(apply)](int row) {
    // A row outside the list, such as -1, is dropped before the cast to an unsigned index.
    if (row < 0 || static_cast<size_t>(row) >= choices.texts.size()) return;
    const size_t r = static_cast<size_t>(row);
    apply(r, choices.texts[r], choices.ids[r]);
  });
}

}  // namespace

// The success callback of a classification list: the reply read, the
// choices picked from, the chosen text and id written into the card.
template <typename Record>
ServiceSuccess ClassificationPicker(std::weak_ptr<CardDetailView> weak,
                                    std::vector<Record> (*reader)(std::string_view),
                                    std::optional<std::string> Record::*text,
                                    std::optional<std::string> CardModel::*name,
                                    std::optional<std::int64_t> CardModel::*id) {
  // Everything is captured by value because the reply comes after this function has returned. The
  // view is held weakly, so a pending request or an open picker does not keep it alive.
  return [=](const std::string& reply) {
    platform::DebugLog(reply);
    Pick(ChoicesOf<Record>(reader(reply), text), [=](size_t, const std::string& chosen, std::int64_t chosenId) {
      auto me = weak.lock();
      // Checked at the moment of choosing: the view may have gone, or have no card, since the
      // request was made.
      if (!me || !me->card) return;
      (*me->card).*name = chosen;
      (*me->card).*id = chosenId;
      me->reloadRows();
    });
  };
}

void LogFailure(const std::string& message) { platform::DebugLog(message); }

// Like the industry and area choices, this changes only the card in memory; updateCard is what
// sends it.
void CardDetailView::chooseGroup() {
  // The groups are always those of user 1.
  OtherHttpRequestService().getGroupByUserId(
      1, ClassificationPicker(weakSelf(), &CardgroupsFromText, &Cardgroup::Name, &CardModel::GroupName,
                              &CardModel::Gourpid),
      LogFailure);
}

void CardDetailView::chooseIndustry() {
  OtherHttpRequestService().getAllIndustry(
      ClassificationPicker(weakSelf(), &IndustriesFromText, &Industry::Words, &CardModel::IndustryName,
                           &CardModel::Industryid),
      LogFailure);
}

void CardDetailView::chooseArea() {
  // Areas come from the tag list of OtherHttpRequestService. addGroupTag calls a method of the
  // same name on GroupHttpRequestService, which delivers CardTag records instead.
  OtherHttpRequestService().getAllCardTag(
      ClassificationPicker(weakSelf(), &AreasFromText, &Area::Words, &CardModel::AreaName, &CardModel::Areaid),
      LogFailure);
}

void CardDetailView::chooseValueOfCardPlus(int tagIndex) {
  platform::DebugLog("选择属性");
  // An index outside the card's tags is ignored before any request is made.
  if (tagIndex < 0 || static_cast<size_t>(tagIndex) >= cardTags.size()) return;
  const std::optional<std::int64_t> tagId = cardTags[static_cast<size_t>(tagIndex)].Tagid;
  if (!tagId) return;  // a tag without id has no value list
  std::weak_ptr<CardDetailView> weak = weakSelf();
  GroupHttpRequestService().getCardTagById(
      static_cast<long long>(*tagId),
      [weak, tagIndex](const CardTag& tag) {
        std::vector<TagidCardtagvalue> values;
        for (const CardTagValueEntry& entry : tag.TagidCardtagvalues.value_or(std::vector<CardTagValueEntry>{})) {
          // An entry can hold another type; get_if gives null for those, and they are left out of
          // the choices.
          if (const auto* value = std::get_if<TagidCardtagvalue>(&entry)) values.push_back(*value);
        }
        Pick(ChoicesOf<TagidCardtagvalue>(values, &TagidCardtagvalue::Optionvalue),
             [weak, tagIndex](size_t, const std::string& text, std::int64_t id) {
               auto me = weak.lock();
               // The index is tested again because the tag list may have become shorter while the
               // request or the picker was open. For the same reason the callbacks carry an index,
               // not a reference to the entry.
               if (!me || static_cast<size_t>(tagIndex) >= me->cardTags.size()) return;
               CardTagEntry& entry = me->cardTags[static_cast<size_t>(tagIndex)];
               // Text and id change together: the text is the readable value, while updateCard
               // sends only the id.
               entry.OptionValue = text;
               entry.Optionid = id;
               me->reloadRows();
             });
      },
      LogFailure);
}

void CardDetailView::addGroupTag() {
  std::weak_ptr<CardDetailView> weak = weakSelf();
  GroupHttpRequestService().getAllCardTag(
      [weak](const std::vector<CardTag>& tags) {
        auto me = weak.lock();
        if (!me) return;
        // Keeps the whole reply, including tags that the loop below leaves out of the picker.
        me->allCardTag = tags;
        Choices choices;
        std::vector<std::int64_t> rows;  // each choice's row in the list of all tags
        for (size_t i = 0; i < tags.size(); ++i) {
          if (!tags[i].Tagname || !tags[i].Id) continue;
          choices.texts.push_back(*tags[i].Tagname);
          choices.ids.push_back(*tags[i].Id);
          // Skipped tags make choice and row differ. If tag 1 of three has no name, rows is 0, 2,
          // and the second choice gets number 2.
          rows.push_back(static_cast<std::int64_t>(i));
        }
        Pick(choices, [weak, rows](size_t chosen, const std::string& name, std::int64_t id) {
          auto me = weak.lock();
          if (!me || !me->card) return;
          for (const CardTagEntry& tag : me->cardTags) {
            // Tags are compared by name, not by id; a name already on the card ends the addition
            // and leaves the list unchanged.
            if (tag.TagName == name) {
              platform::DebugLog("重复属性");
              return;
            }
          }
          std::int64_t number = rows[chosen];
          // A number already in use is not taken over: the tag goes last.
          std::int64_t largest = -1;
          bool taken = false;
          for (const CardTagEntry& tag : me->cardTags) {
            largest = std::max(largest, tag.number);
            taken = taken || tag.number == number;
          }
          if (taken) number = largest + 1;
          CardTagEntry entry;
          entry.number = number;
          entry.TagName = name;
          entry.Tagid = id;
          entry.OptionValue = "";
          // Needs cardTags in ascending number order, and keeps it so. upper_bound finds the first
          // larger number: 3 added to 0, 2, 5 goes before 5, and a number above them all goes at
          // the end.
          auto at = std::upper_bound(me->cardTags.begin(), me->cardTags.end(), number,
                                     [](std::int64_t n, const CardTagEntry& t) { return n < t.number; });
          me->cardTags.insert(at, entry);
          me->hasPlusGroup = true;
          me->reloadRows();
        });
      },
      LogFailure);
}

// The alert has no delegate, so closing it calls nothing back here.
void CardDetailView::showSaveCheck(const std::string& message) {
  auto alert = std::make_shared<ui::AlertView>("提示", message, std::weak_ptr<ui::AlertViewDelegate>(), "OK");
  alert->show();
}

void CardDetailView::updateCard() {
  if (card) {
    // Set before the checks: a card that fails them keeps them.
    const std::optional<std::string> user = LoginDefaults::userIdText();
    card->Createuser = user;
    card->Maintenanceuser = user;
  }
  if (!card || !card->Name || card->Name->empty()) return showSaveCheck("姓名不能为空");
  if (!card->Mobilphone || card->Mobilphone->empty()) return showSaveCheck("手机不能为空");
  // A card without an email passes, but an email that is set, even to empty text, goes through the
  // validator.
  if (card->Email && !IdentifierValidator::isValid(2, *card->Email)) return showSaveCheck("邮件格式不正确");

  // The list is built afresh from cardTags and replaces the card's former one, so saving twice
  // does not double the attributes. It must be in place before the request below, which is given
  // the card.
  std::vector<CardPlus> attributes;
  for (const CardTagEntry& tag : cardTags) {  // ascending number
    CardPlus plus;
    plus.Tagid = tag.Tagid;
    plus.Cardid = card->Id;
    plus.Optionid = tag.Optionid;
    attributes.push_back(plus);
  }
  card->CardidPlusattributeofcards = std::move(attributes);

  std::weak_ptr<CardDetailView> weak = weakSelf();
  CardHttpRequestService().addBusinessCardByItem(
      *card,
      [weak](const std::string& reply) {
        platform::DebugLog(reply);
        const ExceptionInfo info = ExceptionInfoFromText(reply);
        auto alert = std::make_shared<ui::AlertView>("", info.Info.value_or(""),
                                                     std::weak_ptr<ui::AlertViewDelegate>(), "确定");
        alert->show();
        auto me = weak.lock();
        // The reply's message is shown whatever the result. Only a result above zero ends editing;
        // with zero or less the view stays in edit mode with its values.
        if (!me || info.resultValue() <= 0) return;
        me->setCardEditting(false);
        // The parent is told only when it implements CardDetailHost; with any other parent, or
        // none, just the view leaves edit mode.
        if (auto* host = dynamic_cast<CardDetailHost*>(me->parentViewController.lock().get())) {
          host->setIsEdittingCard(false);
        }
      },
      LogFailure);
}

}  // namespace app
