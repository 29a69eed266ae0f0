#include "shell/widgets/deferred_widget.h"

namespace klyuchik::qt {

void WidgetGroup::Build() {
    if (built_)
        return;
    // Marked first: the widgets' own set-up may already use one of them.
    built_ = true;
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
