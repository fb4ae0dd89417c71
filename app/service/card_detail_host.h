// CardDetailHost: what a screen hosting the server card detail offers it.
// After a successful save the view clears the host's editing flag through
// this; a host that does not implement it is left alone.
#pragma once

namespace app {

class CardDetailHost {
 public:
  virtual ~CardDetailHost() = default;
  virtual void setIsEdittingCard(bool editing) = 0;
};

}  // namespace app
