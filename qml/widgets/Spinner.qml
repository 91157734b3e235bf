pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Quillora.App

// A small turning arc that says "working"; screen readers hear it as a busy indicator named
// "Loading" unless told otherwise.
Item {
    id: spinner

    property real strokeWidth: 3
    property color color: AppTheme.primary
    property string accessibleName: Strings.t("a11y.loading")

    implicitWidth: 26
    implicitHeight: 26
    Accessible.role: Accessible.ProgressBar
    Accessible.name: accessibleName

    Shape {
        anchors.fill: parent
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible
        }
        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.width / 2
                centerY: spinner.height / 2
                radiusX: (spinner.width - spinner.strokeWidth) / 2
                radiusY: (spinner.height - spinner.strokeWidth) / 2
                startAngle: -90
                sweepAngle: 270
            }
        }
    }
}
