// Registers the card model's classes with the platform's keyed archive
// under their own names, so archives written by hosts by hand read back.
#include <mutex>

#include "kit/cardmodel/card_content.h"
#include "kit/cardmodel/card_items.h"
#include "kit/cardmodel/card_side.h"

namespace kit {

namespace {

template <class T>
void Register(const char* name) {
  platform::RegisterCodingClass(name, [](platform::KeyedUnarchiver& coder) -> platform::CodingRef {
    return T::initWithCoder(coder);
  });
}

// Made at load time as well, so a host may read before making any object.
const bool kRegisteredAtLoad = (RegisterCardModelClasses(), true);

}  // namespace

void RegisterCardModelClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    platform::RegisterCodingClass("baseItem", [](platform::KeyedUnarchiver&) -> platform::CodingRef {
      return std::make_shared<baseItem>();
    });
    Register<nameItem>("nameItem");
    Register<commonItem>("commonItem");
    Register<TovanIMItem>("TovanIMItem");
    Register<companyItem>("companyItem");
    Register<fullAddressItem>("fullAddressItem");
    Register<singleCardSideContent>("singleCardSideContent");
    Register<cardContent>("cardContent");
  });
}

}  // namespace kit
