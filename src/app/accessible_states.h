#pragma once

namespace quillora {

// Completes what Qt Quick 6.4 tells assistive technologies about an item, for the states its
// `Accessible` attached object cannot express:
// - a disabled item is reported disabled (Qt reports every item enabled);
// - an item that declares `property bool accessibleExpanded` is expandable, and expanded or
//   collapsed (the boxes of the picker fields, whose list opens in a sheet);
// - an item that declares `property bool accessibleChecked` is checkable, and checked while it
//   is true (answers whose choice the view model holds), unless it also declares
//   `accessibleCheckable` false;
// - an item that declares `property int accessibleRole` has that role, even where Qt Quick
//   Controls would put back their own (a combo box drawn by a button);
// - a dialog is reported modal: every dialog and sheet of the application is.
// (Qt 6.4 has no invalid-entry state to report: a field in error carries its message as its
// description instead.) The changes of these states are sent as state-change events, as Qt does for its own.
// Call once, before the interface is loaded (Qt Quick installs its own support when its library
// loads; the newest factory is asked first).
void installAccessibleStates();

} // namespace quillora
