/*
 * Registers the message spy and binds ShowTextInfo by name.
 */
#include "tests/game/inventory/InventoryRoom.h"

namespace invtest {
ENG_REGISTER(MessageSpy)
void MessageSpy::Bind(eng::ClassBuilder<MessageSpy>& c) { c.op("ShowTextInfo", &MessageSpy::ShowTextInfo); }
}  // namespace invtest
