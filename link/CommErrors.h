#pragma once
// Error and event numbers of the serial port, as the rest of the program
// knows them: the open errors tell a missing port from a busy one and from
// an entry that is no serial port, and the
// events tell line faults (which fail the link) from harmless notices.

namespace korv {

enum CommError : int {
    NoCommError = 0,
    InvalidPortNumber = 8002,  // no such port
    PortAlreadyOpen = 8005,    // open here or locked by another program
    PortOpenFailed = 8015,     // any other failure to open
    // Failures the old set had no number for.
    PortAccessDenied = 8100,  // the user may not open it (not in the dialout group)
    PortNotSerial = 8101,     // a folder, a file or a device that is no serial port
};

enum CommEvent : int {
    EventSend = 1,
    EventReceive = 2,
    EventCtsChange = 3,
    EventDsrChange = 4,
    EventCarrierChange = 5,
    EventRing = 6,
    EventEndOfFile = 7,
    EventBreak = 1001,
    EventCtsTimeout = 1002,
    EventDsrTimeout = 1003,
    EventFraming = 1004,
    EventOverrun = 1006,
    EventCarrierTimeout = 1007,
    EventRxOverflow = 1008,
    EventParity = 1009,
    EventTxFull = 1010,
    EventDcbError = 1011,
    // Faults of a modern serial driver that the old event set had no number for.
    EventDeviceLost = 1100,  // the adapter vanished while open (USB pulled out)
    EventReadFault = 1101,
    EventWriteFault = 1102,
};

// True for the events that mean the line can no longer be trusted.
constexpr bool isLineFault(int event) {
    switch (event) {
        case EventCtsChange:
        case EventEndOfFile:
        case EventBreak:
        case EventCtsTimeout:
        case EventDsrTimeout:
        case EventFraming:
        case EventOverrun:
        case EventCarrierTimeout:
        case EventRxOverflow:
        case EventParity:
        case EventTxFull:
        case EventDcbError:
        case EventDeviceLost:
        case EventReadFault:
        case EventWriteFault:
            return true;
        default:
            return false;
    }
}

}  // namespace korv
