/*
 * Lists a room in its type's LiveList from constructor to destructor, so a reader can meet one
 * whose bound fields still hold defaults.
 */
#include "engine/render/VisibilityRoom.h"

#include "engine/render/LiveList.h"
#include "engine/scene/GameObject.h"

namespace eng {

VisibilityRoom::VisibilityRoom() { LiveList<VisibilityRoom>::Add(this); }
VisibilityRoom::~VisibilityRoom() { LiveList<VisibilityRoom>::Remove(this); }

ENG_REGISTER(VisibilityRoom)
void VisibilityRoom::Bind(ClassBuilder<VisibilityRoom>& c) { c.field("size", &VisibilityRoom::size).field("shelled", &VisibilityRoom::shelled); }

}  // namespace eng
