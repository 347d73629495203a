/*
 * Drives the box's colour and its telling from the rest timer. Each change restarts the rest, and
 * its end goes to RestEnded, which either keeps it until the hold ends or calls Tell. Tell
 * compares the trimmed, upper-cased text with the filter told last.
 */
#include "jukebox/FilterBox.h"

#include "platform/core/SysUtils.h"
#include "platform/ui/Edit.h"

TFilterBox::TFilterBox(TEdit* edit, TColor restColour, TColor waitColour)
    : edit_(edit), rest_(kFilterRestMs), restColour_(restColour), waitColour_(waitColour) {
  // The text is read from the edit when the rest ends: it is the one the
  // last change left.
  rest_.OnRested = [this](const std::string&) { RestEnded(); };
  ShowColour();
}

void TFilterBox::TextChanged() {
  endedWhileHeld_ = false;
  rest_.Change(edit_->Text());
  ShowColour();
}

void TFilterBox::Refresh() {
  refreshAsked_ = true;
  TextChanged();
}

void TFilterBox::Clear() {
  edit_->SetText("");  // the form's change handler starts a rest, ended here
  rest_.Stop();
  endedWhileHeld_ = false;
  refreshAsked_ = false;
  told_.clear();
  ShowColour();
}

void TFilterBox::SetHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  // Releasing a hold tells only a rest that ended during it; a rest still running tells when it
  // ends.
  if (!held_ && endedWhileHeld_) Tell();
}

void TFilterBox::SetColours(TColor restColour, TColor waitColour) {
  restColour_ = restColour;
  waitColour_ = waitColour;
  ShowColour();
}

bool TFilterBox::Waiting() const { return rest_.Resting() || endedWhileHeld_; }

void TFilterBox::RestEnded() {
  if (held_) {
    endedWhileHeld_ = true;
    return;
  }
  Tell();
}

void TFilterBox::Tell() {
  endedWhileHeld_ = false;
  ShowColour();
  const std::string filter = UpperCase(Trim(edit_->Text()));
  // A refresh tells even an unchanged filter, and one telling uses it up.
  if (filter != told_ || refreshAsked_) {
    told_ = filter;
    refreshAsked_ = false;
    if (OnFilter) OnFilter(filter);
  }
  if (OnRested) OnRested();
}

void TFilterBox::ShowColour() { edit_->SetColor(Waiting() ? waitColour_ : restColour_); }
