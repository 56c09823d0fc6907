#include "phasors/audio/audiosinkoutput.h"

#include "phasors/audio/audioplayer.h"

TAudioSinkOutput::TAudioSinkOutput() : FPlayer(new TAudioPlayer) {
    FThread.setObjectName(QStringLiteral("CorvaneSound"));
    FPlayer->moveToThread(&FThread);
    FThread.start();
}

TAudioSinkOutput::~TAudioSinkOutput() {
    TAudioPlayer* player = FPlayer;
    // The sink stops and goes on its own thread, before that thread ends; the player itself
    // holds nothing of the thread's any more and goes after it.
    QMetaObject::invokeMethod(
        player, [player] { player->Shutdown(); }, Qt::BlockingQueuedConnection);
    FThread.quit();
    FThread.wait();
    delete player;
}

void TAudioSinkOutput::Start(const QByteArray& image) {
    TAudioPlayer* player = FPlayer;
    QMetaObject::invokeMethod(
        player, [player, image] { player->Start(image); }, Qt::QueuedConnection);
}

void TAudioSinkOutput::Stop() {
    TAudioPlayer* player = FPlayer;
    QMetaObject::invokeMethod(
        player, [player] { player->Stop(); }, Qt::QueuedConnection);
}

bool TAudioSinkOutput::WaitUntilSettled() {
    TAudioPlayer* player = FPlayer;
    bool running = false;
    QMetaObject::invokeMethod(
        player, [player, &running] { running = player->Running(); }, Qt::BlockingQueuedConnection);
    return running;
}
