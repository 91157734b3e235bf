pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts

// The green, red and yellow stripe along the bottom of hero cards and course pictures.
RowLayout {
    implicitHeight: 3
    spacing: 0
    Rectangle { Layout.fillWidth: true; Layout.fillHeight: true; color: "#1B7A38" }
    Rectangle { Layout.fillWidth: true; Layout.fillHeight: true; color: "#CC1420" }
    Rectangle { Layout.fillWidth: true; Layout.fillHeight: true; color: "#F2C218" }
}
