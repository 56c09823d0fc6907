#pragma once

#include "support/packetrecorder.h"

// The names the scope's tests know the recorder by.
using TSent = TSentPacket;
using TSentPackets = TPacketRecorder;
