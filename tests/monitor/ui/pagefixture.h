/*
 * Sets up a Packets page wired to recorders, so a test can press a button and read back what would
 * have gone to the link. Bytes reach the list of writes by two routes: SendPacket assembles them
 * in the transmit buffer shared with the page, and the WriteToPort signal hands them over
 * ready-made. Chosen baud rates and error messages are collected the same way.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "base/errorreport.h"
#include "link/packet.h"
#include "link/sendjob.h"
#include "monitor/ui/packetspage.h"
#include "support/qtprinters.h"

// The real Packets page with recording link hooks. A packet sent is written as the link writes
// it: assembled in the transmit buffer, written, the buffer emptied.
class PacketsPageTest : public ::testing::Test, public TPacketSender {
protected:
    void SendPacket(uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) override {
        // Counted apart from the writes, since WriteToPort adds to that list too.
        ++sendPacketCalls;
        tx.AssemblePacket(c, p1, p2, p3);
        writes.emplace_back(reinterpret_cast<const char*>(tx.Data()), tx.FTxCount);
        tx.Clear();
    }
    void Run(std::unique_ptr<TSendJob>) override { ADD_FAILURE() << "the page runs no job"; }

    PacketsPageTest() {
        page = std::make_unique<TPacketsPage>(*this, tx);
        QObject::connect(page.get(), &TPacketsPage::WriteToPort,
                         [this](const QByteArray& bytes) { writes.push_back(bytes); });
        QObject::connect(page.get(), &TPacketsPage::BaudRateChosen,
                         [this](int rate) { baudRates.push_back(rate); });
        QObject::connect(&tx, &TTxBuffer::byteShown, page.get(), &TPacketsPage::ShowTxByte);
        // The lambda holds this fixture, so the destructor must put the earlier reporter back.
        previousReporter = SetErrorReporter([this](const QString& m) { errors << m; });
        page->resize(900, 640);
        page->show();
    }
    ~PacketsPageTest() override { SetErrorReporter(previousReporter); }

    template <typename T>
    T* Find(const char* name) {
        // Searches all descendants of the page; a widget of that name but another type counts as
        // missing.
        T* widget = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QComboBox* Combo(const char* name) { return Find<QComboBox>(name); }
    QCheckBox* Check(const char* name) { return Find<QCheckBox>(name); }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    QString EditText(const char* name) { return Find<QLineEdit>(name)->text(); }

    static QByteArray Bytes(std::initializer_list<int> bytes) {
        QByteArray a;
        for (int b : bytes) a.append(static_cast<char>(b));
        return a;
    }

    // Declared before the page that is constructed with it, so it is destroyed after the page.
    TTxBuffer tx;
    std::unique_ptr<TPacketsPage> page;
    std::vector<QByteArray> writes;
    std::vector<int> baudRates;
    int sendPacketCalls = 0;
    QStringList errors;
    ErrorReporter previousReporter;
};
