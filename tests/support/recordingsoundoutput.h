#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "phasors/mysound.h"

// What a sound output was told, in order: "Start", "Stop", and "Freed" when it went.
struct TSoundLog {
    std::vector<QString> Calls;
    std::vector<QByteArray> Images;  // the image of each Start
    // The calls after the first `from`.
    std::vector<QString> CallsFrom(size_t from) const {
        return {Calls.begin() + static_cast<long>(std::min(from, Calls.size())), Calls.end()};
    }
};

// Stands in for the audio device: records what it is asked to play.
class TRecordingSoundOutput : public TSoundOutput {
public:
    explicit TRecordingSoundOutput(std::shared_ptr<TSoundLog> log) : FLog(std::move(log)) {}
    ~TRecordingSoundOutput() override { FLog->Calls.push_back(QStringLiteral("Freed")); }
    void Start(const QByteArray& image) override {
        FLog->Calls.push_back(QStringLiteral("Start"));
        FLog->Images.push_back(image);
    }
    void Stop() override { FLog->Calls.push_back(QStringLiteral("Stop")); }

private:
    std::shared_ptr<TSoundLog> FLog;
};
