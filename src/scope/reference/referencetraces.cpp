/*
 * Keeps reference traces and answers, for one graph at a time, which of them to paint there and
 * with which points. The constructor registers this object as the underlay of the single, dual and
 * quad graphs, and UnderlayFor then picks the references whose graph matches, taking their points
 * from a cache. FReferences and FCache run in parallel, so an index means the same reference in
 * both. Adding, removing and showing or hiding all end in Changed, which redraws before it
 * signals.
 */
#include "scope/reference/referencetraces.h"

#include <algorithm>
#include <cmath>

#include "scope/channels/analogchannel.h"
#include "scope/engine/scopegraphs.h"

TReferenceTraces::TReferenceTraces(TScopeGraphs& graphs,
                                   const std::vector<TAnalogChannel*>& channels)
    : FGraphs(graphs), FChannels(channels) {
    FGraphs.Single().SetUnderlay(this);
    for (int i = 0; i < 2; ++i) FGraphs.Dual(i).SetUnderlay(this);
    for (int i = 0; i < 4; ++i) FGraphs.Quad(i).SetUnderlay(this);
}

// Clears the pointers set by the constructor, so the graphs must still exist when this object is
// destroyed.
TReferenceTraces::~TReferenceTraces() {
    FGraphs.Single().SetUnderlay(nullptr);
    for (int i = 0; i < 2; ++i) FGraphs.Dual(i).SetUnderlay(nullptr);
    for (int i = 0; i < 4; ++i) FGraphs.Quad(i).SetUnderlay(nullptr);
}

bool TReferenceTraces::Add(const TReferenceTrace& trace, QString& error, int channel) {
    if (Count() >= MaxReferences) {
        error = tr("The scope keeps at most %1 references: remove one before adding \"%2\".")
                    .arg(MaxReferences)
                    .arg(trace.Name);
        return false;
    }
    // The finite test also turns away NaN, which would pass the comparison with 0.
    if (trace.Volts.empty() || !std::isfinite(trace.SamplePeriod) || trace.SamplePeriod <= 0) {
        error = tr("\"%1\" cannot be a reference: it has no samples at a period above 0.")
                    .arg(trace.Name);
        return false;
    }
    // Counts accepted references and never goes down on removal, so default names do not repeat:
    // after three additions and a removal, the next unnamed one is "Reference 4".
    ++FAdded;
    TReference reference;
    reference.Trace = trace;
    // Drops the top byte to keep a plain 0x00BBGGRR value: 0xFF102030 becomes 0x102030.
    reference.Trace.Color &= 0xFFFFFF;
    if (reference.Trace.Name.isEmpty()) reference.Trace.Name = tr("Reference %1").arg(FAdded);
    // A channel index out of range is not refused; the reference is kept as belonging to no
    // channel.
    reference.Channel = channel >= 0 && channel < static_cast<int>(FChannels.size()) ? channel : -1;
    FReferences.push_back(std::move(reference));
    FCache.emplace_back();
    Changed();
    return true;
}

// A channel out of range returns false and leaves error untouched; other refusals come from Add,
// with a reason.
bool TReferenceTraces::AddFromScreen(int channel, QString& error) {
    if (channel < 0 || channel >= static_cast<int>(FChannels.size())) return false;
    const TAnalogChannel& source = *FChannels[channel];
    TReferenceTrace trace;
    // Add raises FAdded only on success, so the number is taken one ahead here, and a refused
    // reference leaves it free for the next.
    trace.Name = tr("Ref %1: %2").arg(FAdded + 1).arg(source.Name());
    trace.Color = source.Color();
    trace.SamplePeriod = source.SamplePeriod();
    trace.Volts.resize(source.NbPoints());
    for (int i = 0; i < source.NbPoints(); ++i)
        trace.Volts[i] = static_cast<float>(source.DisplayedValue(i));
    return Add(trace, error, channel);
}

void TReferenceTraces::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    FReferences.erase(FReferences.begin() + index);
    // Must go with the erase above, or later references would be drawn with their neighbour's
    // cached points.
    FCache.erase(FCache.begin() + index);
    Changed();
}

void TReferenceTraces::SetDisplay(int index, bool display) {
    if (index < 0 || index >= Count() || FReferences[index].Display == display) return;
    FReferences[index].Display = display;
    Changed();
}

// The index is not checked here or in ScaleOf; the caller keeps it within 0 to Count() - 1.
uint32_t TReferenceTraces::DrawnColor(int index) const {
    return DimmedColor(FReferences[index].Trace.Color, TScopeGraphs::BackColor);
}

double TReferenceTraces::ScaleOf(int index) const {
    const TReference& reference = FReferences[index];
    return ScaleOn(reference, GraphOf(reference, FGraphs.CurrentKind()));
}

// Overwrites the entries already in traces and cuts the rest at the end: with three entries from
// before and one reference to draw, entry 0 is refilled and resize(1) drops the other two.
void TReferenceTraces::UnderlayFor(const TMyGraph& graph,
                                   std::vector<TUnderlayTrace>& traces) const {
    size_t n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TReference& reference = FReferences[i];
        // Compares addresses, using the layout of the graph asked about rather than the one shown.
        if (!reference.Display || &GraphOf(reference, graph.Kind()) != &graph) continue;
        TReferenceFrame frame;
        frame.Width = graph.Width();
        frame.Height = graph.Height();
        frame.XDivisions = graph.XDivisions();
        frame.YDivisions = graph.YDivisions();
        // The time per division comes from the first channel whichever graph is drawn, so the
        // channel list must not be empty.
        frame.TimePerDiv = FChannels.front()->TimePerDiv();
        frame.Scale = ScaleOn(reference, graph);
        if (traces.size() <= n) traces.emplace_back();
        traces[n].Color = DrawnColor(i);
        traces[n].Points = PointsOn(i, graph, frame);
        ++n;
    }
    traces.resize(n);
}

// The returned list stays valid until another graph's entry is added for this reference or a
// reference is added or removed; UnderlayFor copies it at once. Volts need no comparison because a
// kept trace does not change after Add.
const std::vector<QPoint>& TReferenceTraces::PointsOn(int index, const TMyGraph& graph,
                                                      const TReferenceFrame& frame) const {
    std::vector<TCached>& cache = FCache[index];
    auto it = std::find_if(cache.begin(), cache.end(),
                           [&graph](const TCached& c) { return c.Graph == &graph; });
    if (it == cache.end()) {
        cache.push_back({&graph, frame, {}});
        // push_back may move the entries, so the iterator is taken again. The new entry has its
        // frame but no points yet, so it must go on to the calculation below.
        it = cache.end() - 1;
    } else if (it->Frame == frame) {
        return it->Points;
    }
    it->Frame = frame;
    ReferencePoints(FReferences[index].Trace, frame, it->Points);
    return it->Points;
}

const TAnalogChannel* TReferenceTraces::ChannelOf(const TReference& reference) const {
    if (reference.Channel < 0 || reference.Channel >= static_cast<int>(FChannels.size()))
        return nullptr;
    return FChannels[reference.Channel];
}

const TMyGraph& TReferenceTraces::GraphOf(const TReference& reference, TGraphKind kind) const {
    if (const TAnalogChannel* channel = ChannelOf(reference))
        return FGraphs.GraphFor(*channel, kind);
    switch (kind) {
        case gkDual:
            return FGraphs.Dual(0);
        case gkQuad:
            return FGraphs.Quad(0);
        case gkSingle:
            break;
    }
    return FGraphs.Single();
}

// Falls back in order: the reference's own channel, the graph's first channel, then the scope's
// first channel for a graph that holds none.
double TReferenceTraces::ScaleOn(const TReference& reference, const TMyGraph& graph) const {
    if (const TAnalogChannel* channel = ChannelOf(reference)) return channel->Scale();
    if (!graph.Channels().empty()) return graph.Channels().front()->Scale();
    return FChannels.front()->Scale();
}

void TReferenceTraces::Changed() {
    FGraphs.RedrawGraphs();
    emit changed();
}
