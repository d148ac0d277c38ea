/*
 * The constructor enters the portal in the LiveList and the destructor takes it out, so no
 * destroyed portal stays listed; Bind names its two fields.
 */
#include "engine/render/VisibilityPortal.h"

#include "engine/render/LiveList.h"
#include "engine/scene/GameObject.h"

namespace eng {

VisibilityPortal::VisibilityPortal() { LiveList<VisibilityPortal>::Add(this); }
VisibilityPortal::~VisibilityPortal() { LiveList<VisibilityPortal>::Remove(this); }

ENG_REGISTER(VisibilityPortal)
void VisibilityPortal::Bind(ClassBuilder<VisibilityPortal>& c) {
    c.field("size", &VisibilityPortal::size);
    c.field("seeThrough", &VisibilityPortal::seeThrough);
}

}  // namespace eng
