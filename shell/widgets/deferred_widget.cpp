#include "shell/widgets/deferred_widget.h"

#include <QPointer>
#include <utility>
#include <vector>

#include "shell/widgets/font_database_load.h"

namespace klyuchik::qt {
namespace {

int holds = 0;
std::vector<QPointer<WidgetGroup>>& Held() {
    static std::vector<QPointer<WidgetGroup>> held;
    return held;
}

}  // namespace

WidgetGroup::HoldBuilds::HoldBuilds() {
    ++holds;
}

WidgetGroup::HoldBuilds::~HoldBuilds() {
    if (held_)
        --holds;
}

void WidgetGroup::HoldBuilds::Release() {
    if (!std::exchange(held_, false))
        return;
    if (--holds == 0)
        BuildHeld();
}

WidgetGroup::OwnEventLoop::OwnEventLoop() : outer_holds_(std::exchange(holds, 0)) {
    BuildHeld();
}

WidgetGroup::OwnEventLoop::~OwnEventLoop() {
    holds = outer_holds_;
}

bool WidgetGroup::Holding() {
    return holds > 0;
}

void WidgetGroup::BuildForShowing() {
    if (built_)
        return;
    if (!Holding()) {
        Build();
        return;
    }
    for (const QPointer<WidgetGroup>& group : Held()) {
        if (group == this)
            return;
    }
    Held().emplace_back(this);
    // The group's text will want the fonts: they load while the handler goes on.
    FontDatabaseLoad::Start();
}

void WidgetGroup::BuildHeld() {
    // A group's build may show another control; it is made in this round too.
    while (!Held().empty()) {
        const QPointer<WidgetGroup> group = Held().front();
        Held().erase(Held().begin());
        if (group)
            group->Build();
    }
}

void WidgetGroup::Build() {
    if (built_)
        return;
    // Marked first: the widgets' own set-up may already use one of them.
    built_ = true;
    FontDatabaseLoad::Finish();
    build_();
    emit built();
}

void WidgetGroup::WhenBuilt(QObject* context, std::function<void()> action) {
    if (built_) {
        action();
        return;
    }
    connect(this, &WidgetGroup::built, context, std::move(action), Qt::SingleShotConnection);
}

}  // namespace klyuchik::qt
