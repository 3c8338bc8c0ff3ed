// How a page learns that its workspace section went to the background (kept alive but hidden) and came
// back: pages with timers or polls pause them while their section is hidden.
#pragma once

class QWidget;

// Implement it on a page (or any widget inside one): the workspace calls setSectionActive(false) when
// the section is kept alive behind another one and setSectionActive(true) when it is shown again. The
// widget's dynamic property "zeltoSectionActive" on the section's host answers the same at any time.
class SectionActivity {
public:
    virtual ~SectionActivity() = default;
    virtual void setSectionActive(bool active) = 0;
};

namespace section_activity {

inline constexpr char kActiveProperty[] = "zeltoSectionActive";

// False while `widget` lies in a hidden workspace section; true everywhere else.
[[nodiscard]] bool isActive(const QWidget* widget);
// Marks `host` (a section's host) and tells every SectionActivity widget inside it.
void apply(QWidget* host, bool active);

}  // namespace section_activity
