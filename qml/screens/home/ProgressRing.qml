pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Quillora.App
import Quillora

// The overall progress as a ring, gold once complete, with the percentage in its centre.
Item {
    id: ring

    property int percent: 0
    readonly property real fraction: AppTheme.progressFraction(percent)

    // Grows with the text, so that the percentage in its centre stays inside it.
    implicitWidth: Math.round(84 * Math.max(1, AppTheme.textScale))
    implicitHeight: implicitWidth
    Accessible.role: Accessible.ProgressBar
    Accessible.name: AppTheme.percentLabel(percent)

    Shape {
        anchors.fill: parent
        // Smooth arcs without a curve renderer.
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: AppTheme.surfaceMuted
            strokeWidth: 9
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.width / 2 - 4.5
                radiusY: ring.height / 2 - 4.5
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: AppTheme.progressComplete(ring.percent) ? AppTheme.accent : AppTheme.primary
            strokeWidth: ring.fraction > 0 ? 9 : 0
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.width / 2 - 4.5
                radiusY: ring.height / 2 - 4.5
                startAngle: -90
                sweepAngle: 360 * ring.fraction
            }
        }
    }
    Text {
        anchors.centerIn: parent
        text: ring.percent + "%"
        color: AppTheme.text
        font.family: AppTheme.fonts[AppTheme.TitleLarge].family
        font.pixelSize: AppTheme.fonts[AppTheme.TitleLarge].pixelSize
        font.weight: Font.Bold
    }
}
