/*
 * Composes the picture of the scope with its legend and writes it to disk. Compose asks
 * GraphsShown for the graphs and LegendLines for the text, sizes the image from both, then draws
 * graphs, cursor marks and legend from top to bottom. LegendLines and Compose walk the channels
 * and references separately, and the colour swatches match their lines only while both use the
 * same order and the same display tests. SaveScopePicture is independent of the class and takes
 * any image.
 */
#include "scope/measure/scopepicture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

#include "base/errorreport.h"
#include "base/readingtext.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/display/mygraph.h"
#include "scope/display/xyplot.h"
#include "scope/engine/scopegraphs.h"
#include "scope/intake/framerate.h"
#include "scope/measure/cursorlayer.h"
#include "scope/measure/scopecursors.h"
#include "scope/reference/referencetraces.h"

namespace {

// The legend's first lines, before one line per displayed channel.
constexpr int HeaderLines = 1;

QString ChannelLine(const TAnalogChannel& channel) {
    QString line = channel.Name() + QStringLiteral("   ") +
                   QuantityReading(channel.Scale(), QStringLiteral("V/div"));
    // A position of zero is left out of the line.
    if (channel.Position() != 0.0)
        line += QStringLiteral("   position ") + VoltsReading(channel.Position());
    return line;
}

// The scale comes from the reference collection, not from the trace, and the rate is the inverse
// of the stored sample period: 20 us gives 50 kSa/s.
QString ReferenceLine(const TReferenceTraces& references, int index) {
    const TReferenceTrace& trace = references.At(index).Trace;
    return trace.Name + QStringLiteral("   reference   ") +
           QuantityReading(references.ScaleOf(index), QStringLiteral("V/div")) +
           QStringLiteral("   ") +
           QuantityReading(1.0 / trace.SamplePeriod, QStringLiteral("Sa/s"));
}

}  // namespace

TScopePicture::TScopePicture(TScopeGraphs& graphs, const std::vector<TAnalogChannel*>& channels,
                             const TScopeCursors& cursors, const TFrameRate* rate)
    : FGraphs(graphs), FChannels(channels), FCursors(cursors), FRate(rate) {}

// The single graph is returned after the switch, so it also serves any kind the cases do not name.
std::vector<TMyGraph*> TScopePicture::GraphsShown() const {
    switch (FGraphs.CurrentKind()) {
        case gkDual:
            return {&FGraphs.Dual(0), &FGraphs.Dual(1)};
        case gkQuad:
            return {&FGraphs.Quad(0), &FGraphs.Quad(1), &FGraphs.Quad(2), &FGraphs.Quad(3)};
        case gkSingle:
            break;
    }
    return {&FGraphs.Single()};
}

QStringList TScopePicture::LegendLines(const QDateTime& taken) const {
    QStringList lines;
    // The first channel speaks for all in the header line, so the channel list must not be empty.
    const TAnalogChannel& any = *FChannels.front();
    const double rate = any.SamplePeriod() > 0 ? 1.0 / any.SamplePeriod() : 0.0;
    const QString perSecond = QStringLiteral("Sa/s");
    QString rateText = QuantityReading(rate, perSecond);
    // When frames fall short the line gives the counted rate first, then the rate asked, in the
    // form "counted of asked arrived".
    if (FRate && FRate->Short())
        rateText = QuantityReading(FRate->Counted(), perSecond) + QStringLiteral(" of ") +
                   rateText + QStringLiteral(" arrived");
    lines << QuantityReading(any.TimePerDiv(), QStringLiteral("s/div")) + QStringLiteral("   ") +
                 rateText + QStringLiteral("   taken ") +
                 taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const TAnalogChannel* channel : FChannels)
        if (channel->Display()) lines << ChannelLine(*channel);
    // References follow the channels directly, because Compose gives swatches to an unbroken run
    // of lines after the header.
    if (FReferences)
        for (int i = 0; i < FReferences->Count(); ++i)
            if (FReferences->At(i).Display) lines << ReferenceLine(*FReferences, i);
    const TCursorReadout readout = FCursors.Readout();
    QStringList times, volts;
    if (FCursors.On(cuT1)) times << QStringLiteral("t1 ") + SecondsText(FCursors.Value(cuT1));
    if (FCursors.On(cuT2)) times << QStringLiteral("t2 ") + SecondsText(FCursors.Value(cuT2));
    // With both time cursors at the same place Dt is 0 and still shown, while the empty inverse
    // reads "---".
    if (readout.Dt)
        times << QStringLiteral("dt ") + SecondsText(readout.Dt)
              << QStringLiteral("1/dt ") + HertzText(readout.InverseDt);
    if (FCursors.On(cuV1)) volts << QStringLiteral("V1 ") + VoltsText(FCursors.Value(cuV1));
    if (FCursors.On(cuV2)) volts << QStringLiteral("V2 ") + VoltsText(FCursors.Value(cuV2));
    if (readout.Dv) volts << QStringLiteral("dV ") + VoltsText(readout.Dv);
    // Lines without a swatch, this one and the cursor lines, have to come after all channel and
    // reference lines.
    if (FXY && FXY->Shown() && FXY->XChannel() && FXY->YChannel())
        lines << QStringLiteral("XY: ") + FXY->YChannel()->Name() + QStringLiteral(" against ") +
                     FXY->XChannel()->Name();
    if (!times.isEmpty()) lines << times.join(QStringLiteral("   "));
    // The channel's name is added because the volts hold for the one channel the voltage cursors
    // measure.
    if (!volts.isEmpty())
        lines << volts.join(QStringLiteral("   ")) + QStringLiteral("   (") +
                     FCursors.Channel().Name() + QStringLiteral(")");
    return lines;
}

QImage TScopePicture::Compose(const QDateTime& taken) const {
    const std::vector<TMyGraph*> graphs = GraphsShown();
    int width = 0, graphsHeight = 0;
    for (TMyGraph* graph : graphs) {
        width = std::max(width, graph->Image().width());
        graphsHeight += graph->Image().height();
    }
    // Gaps lie between graphs only: two graphs of 200 rows take 401. A legend of three lines adds
    // 2 * 4 + 3 * 16 = 56, for a picture 457 rows high.
    graphsHeight += GraphGap * static_cast<int>(graphs.size() - 1);
    const QStringList lines = LegendLines(taken);
    QImage picture(width, graphsHeight + LegendHeight(static_cast<int>(lines.size())),
                   QImage::Format_RGB32);
    picture.fill(ColorFromBgr(PaperColor));

    QPainter painter(&picture);
    const uint32_t cursorColor =
        CursorColor(FChannels, TScopeGraphs::BackColor, TScopeGraphs::GridColor);
    int top = 0;
    if (FXY && FXY->Shown()) {
        // The XY figure in the single screen's place, as the screen shows it.
        QImage xy(graphs.front()->Image().size(), QImage::Format_RGB32);
        FXY->Paint(xy);
        painter.drawImage(0, 0, xy);
    }
    for (TMyGraph* graph : graphs) {
        // The XY figure already fills this place, so neither the graphs nor their cursors are
        // drawn over it.
        if (FXY && FXY->Shown()) break;
        const QImage& image = graph->Image();
        painter.drawImage(0, top, image);
        // The marks are in image coordinates, so the origin moves to this graph's top row.
        // Restoring it keeps the shift from adding up over the graphs and from moving the legend.
        painter.save();
        painter.translate(0, top);
        PaintCursorMarks(painter, image, CursorMarks(FCursors, *graph), cursorColor,
                         TScopeGraphs::BackColor);
        painter.restore();
        top += image.height() + GraphGap;
    }

    QFont font = painter.font();
    // A size in pixels keeps the text within LineHeight whatever the resolution of the screen.
    font.setPixelSize(11);
    painter.setFont(font);
    int y = graphsHeight + Padding;
    int line = 0;
    // The colours of the lines that name a channel or a reference, in the order of the lines.
    std::vector<uint32_t> swatches;
    // These loops must keep the order and the conditions of LegendLines; a channel skipped in one
    // place alone would shift every later colour by a line.
    for (const TAnalogChannel* channel : FChannels)
        if (channel->Display()) swatches.push_back(channel->Color());
    if (FReferences)
        for (int i = 0; i < FReferences->Count(); ++i)
            if (FReferences->At(i).Display) swatches.push_back(FReferences->DrawnColor(i));
    for (const QString& text : lines) {
        int x = Padding;
        const int swatch = line - HeaderLines;
        if (swatch >= 0 && swatch < static_cast<int>(swatches.size())) {
            // The colour as a swatch beside the name.
            painter.fillRect(x, y + 3, 10, 10, ColorFromBgr(swatches[swatch]));
            // Ten pixels of swatch and four of space; lines without a swatch start at the left
            // padding.
            x += 14;
        }
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y, width - x - Padding, LineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        y += LineHeight;
        ++line;
    }
    return picture;
}

// The PNG is encoded in memory first, so a picture that cannot be encoded fails before any file is
// opened. Each failure returns through fail, which reports one message and gives false.
bool SaveScopePicture(const QImage& picture, const QString& fileName) {
    auto fail = [&fileName](const QString& reason) {
        ReportError(QStringLiteral("Could not save the picture to \"%1\": %2")
                        .arg(QDir::toNativeSeparators(fileName), reason));
        return false;
    };
    // The save replaces the file by renaming a new one onto it, which would put a plain file in
    // the place of a pipe or a device.
    const QFileInfo target(fileName);
    // A name that does not exist yet passes, while a directory is refused here along with pipes
    // and devices.
    if (target.exists() && !target.isFile()) return fail(QStringLiteral("Not a regular file"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) return fail(QStringLiteral("The picture is empty"));
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file, so an existing picture stays untouched until commit.
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    // The explicit flush catches a short write (disk full) that commit would not report.
    if (file.write(png) != png.size() || !file.flush()) {
        // The reason is read before the writing is cancelled, so the message tells of the write
        // that failed.
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // Only here does the new file take the target's name, and a failure still leaves the old one
    // in place.
    if (!file.commit()) return fail(file.errorString());
    return true;
}
