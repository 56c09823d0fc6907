#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "link/packet.h"

// Hands each packet the link receives to those that registered for it, by command code (bit 7
// cleared), in a fixed order:
//   1. the taps, which see every good packet whatever page is in front (a recording);
//   2. the consumers of the page in front (the "Packets" page's list, the scope's intake);
//   3. the consumers of every page (the board's status dispatcher).
// Bad checksums go only to page consumers that asked for them. Which page is in front is the
// window's to say; with none said, no page consumer gets anything. Consumers register while the
// program is built, never from inside a handler.
class TPacketRouter : public QObject {
    Q_OBJECT
public:
    static constexpr int NoPage = -1;

    explicit TPacketRouter(QObject* parent = nullptr) : QObject(parent) {}

    // Every good packet, before the page rule.
    template <class T>
    void AddTap(T* receiver, void (T::*handler)(const TPacket&)) {
        AddForAllCodes(tTap, NoPage, Bind(receiver, handler));
    }
    // Every good packet while `page` is in front.
    template <class T>
    void AddPageConsumer(int page, T* receiver, void (T::*handler)(const TPacket&)) {
        AddForAllCodes(tPage, page, Bind(receiver, handler));
    }
    // Every result while `page` is in front, bad checksums too.
    template <class T>
    void AddPageConsumer(int page, T* receiver,
                         void (T::*handler)(TReceiveResult, const TPacket&)) {
        const QPointer<T> guard(receiver);
        FBadChecksum.push_back({page, [guard, handler](TReceiveResult r, const TPacket& p) {
                                    if (guard) (guard->*handler)(r, p);
                                }});
        AddForAllCodes(tPage, page, [guard, handler](const TPacket& p) {
            if (guard) (guard->*handler)(rrPacket, p);
        });
    }
    // Good packets of these command codes, whatever page is in front.
    template <class T>
    void AddConsumer(std::initializer_list<uint8_t> codes, T* receiver,
                     void (T::*handler)(const TPacket&)) {
        for (const uint8_t code : codes) Add(code, tEveryPage, NoPage, Bind(receiver, handler));
    }

    void SetPageInFront(int page) { FPageInFront = page; }
    int PageInFront() const { return FPageInFront; }

    // Connected to the link's received.
    void Route(TReceiveResult result, const TPacket& packet);

private:
    enum TTier { tTap, tPage, tEveryPage };
    using THandler = std::function<void(const TPacket&)>;
    struct TEntry {
        TTier Tier;
        int Page;
        THandler Handler;
    };
    struct TBadChecksumEntry {
        int Page;
        std::function<void(TReceiveResult, const TPacket&)> Handler;
    };

    template <class T>
    static THandler Bind(T* receiver, void (T::*handler)(const TPacket&)) {
        const QPointer<T> guard(receiver);
        return [guard, handler](const TPacket& p) {
            if (guard) (guard->*handler)(p);
        };
    }
    void Add(uint8_t code, TTier tier, int page, THandler handler);
    void AddForAllCodes(TTier tier, int page, const THandler& handler);

    std::array<std::vector<TEntry>, 128> FByCode;
    std::vector<TBadChecksumEntry> FBadChecksum;
    int FPageInFront = NoPage;
};
