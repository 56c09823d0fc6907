#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "scope/channels/analogchannel.h"
#include "scope/record/csvline.h"
#include "scope/record/recordwriter.h"

// Writes a recording as "Record..." does: the header of the channels' names from the CSV line
// code and the rows through the recorder's writer, row i at i x period, each value from value(row,
// channel). Waits for the writer whenever its queue fills. Returns false when writing failed.
inline bool WriteRecording(const QString& fileName, const QStringList& names, int rows,
                           double period, const std::function<double(int, int)>& value) {
    std::vector<std::unique_ptr<TAnalogChannel>> owned;
    std::vector<TAnalogChannel*> channels;
    for (const QString& name : names) {
        owned.push_back(std::make_unique<TAnalogChannel>(10, period));
        owned.back()->SetName(name);
        channels.push_back(owned.back().get());
    }
    TRecordWriter writer(static_cast<int>(names.size()));
    QString error;
    if (!writer.Open(fileName, CsvLine::Header(channels), error)) return false;
    std::vector<double> values(names.size());
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < names.size(); ++c) values[c] = value(row, c);
        while (writer.QueuedRows() >= TRecordWriter::MaxQueuedRows - 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!writer.Add(row * period, values.data())) return false;
    }
    return writer.Close();
}
