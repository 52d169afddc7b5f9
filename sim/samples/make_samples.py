#!/usr/bin/env python3
"""Build the simulator's sample EEPROM images, vhf.cfg and uhf.cfg.

Each unit is described by a few readable tables below; build_rows() turns
them into (field, offset, bytes) rows, the rows are laid into a 512-byte
image (every byte exactly once), and the image is written as one line of
1024 upper-case hex characters followed by CR LF.

    python3 make_samples.py            write both files beside this script
    python3 make_samples.py --rows     also print every row, for review
"""

import sys
from decimal import Decimal
from pathlib import Path

IMAGE_SIZE = 512
IF_KHZ = 43650  # first IF: the receive LO sits this far above (VHF) or below (UHF)

# Band codes of the model byte: code -> (low MHz, high MHz) for VHF and UHF.
BANDS = {
    0: ((136, 162), (400, 420)),
    1: ((420, 440), (420, 440)),
    2: ((430, 450), (430, 450)),
    3: ((148, 174), (450, 472)),
    4: ((470, 490), (470, 490)),
    5: ((490, 512), (490, 512)),
}

VHF = {
    "name": "vhf",
    "is_vhf": True,
    # Model: VHF, band code 0 (136-162 MHz), BNC, narrow; 6 W, 10-15 VDC.
    "band_code": 0, "connector_bit": 0, "narrow": 1,
    "power_code": 1, "supply_code": 2,
    "serial": "2403150117",
    "lower_edge": "138.000", "upper_edge": "160.000",
    # Band-edge alignment, as the Alignment page shows them.
    "lower_dev": 30, "upper_dev": 36,
    "lower_bal": -4, "upper_bal": 6,
    "tx_trim": 2, "rx_trim": -3,
    "aux_in": 32, "aux_out": 28, "pa_gain": 40,
    "cd_on": 120, "cd_off": 100,
    "low_power": 4, "high_power": 12,
    "tx_timeout": 60,
    # RAM option bytes 0x50, 0x51, 0x52, 0x61:
    # 0x50 = 0x14: High/Low power CSN (bits 0-2 = 4), noise squelch, mic unmuted, RX de-emphasis
    # 0x51 = 0x22: sidetone off, AC coupling, TX pre-emphasis, squelch on, no busy lockout
    # 0x52 = 0x00: DCD active high, PTT active low;  0x61 = 0x00: CTS active high
    "options": (0x14, 0x22, 0x00, 0x00),
    # Bits 2-5 of the first control byte: the radio's own per-channel field.
    "tx_ctl_field": 1, "rx_ctl_field": 3,
    # Channels 1-8: TX MHz, RX MHz (2.5 kHz raster).
    "channels": [
        ("146.5200", "146.5200"),
        ("151.6250", "151.6250"),
        ("154.5700", "154.5700"),
        ("155.3475", "155.3475"),
        ("148.0125", "152.8625"),
        ("160.0000", "160.0000"),
        ("137.2375", "137.2375"),
        ("161.9975", "161.9975"),
    ],
    "filler": 0x00,  # undecoded bytes
    "spare": 0xFF,   # 339-511, erased
}

UHF = {
    "name": "uhf",
    "is_vhf": False,
    # Model: UHF, band code 3 (450-472 MHz), BNC, wide; 5 W, 10-15 VDC.
    "band_code": 3, "connector_bit": 0, "narrow": 0,
    "power_code": 3, "supply_code": 2,
    "serial": "2405220342",
    "lower_edge": "451.000", "upper_edge": "471.000",
    "lower_dev": 28, "upper_dev": 34,
    "lower_bal": 3, "upper_bal": -5,
    "tx_trim": -1, "rx_trim": 4,
    "aux_in": 30, "aux_out": 34, "pa_gain": 36,
    "cd_on": 140, "cd_off": 118,
    "low_power": 5, "high_power": 13,
    "tx_timeout": 0,
    # 0x50 = 0x49: QLNK channel 1/2 CSN (bits 0-2 = 1), RSSI squelch, mic muted, RX flat
    # 0x51 = 0x45: sidetone on, DC coupling, TX flat, squelch never mutes, busy lockout on
    # 0x52 = 0x03: DCD active low, PTT active high;  0x61 = 0x01: CTS active low
    "options": (0x49, 0x45, 0x03, 0x01),
    "tx_ctl_field": 1, "rx_ctl_field": 3,
    # 6.25 kHz and 5 kHz raster channels; the unit keeps all eight although
    # in QLNK mode only channels 1 and 2 are selectable.
    "channels": [
        ("457.01250", "452.01250"),
        ("460.55000", "465.55000"),
        ("462.56250", "462.56250"),
        ("464.50500", "464.50500"),
        ("451.80625", "456.80625"),
        ("469.97500", "469.97500"),
        ("450.25500", "450.25500"),
        ("471.93125", "471.93125"),
    ],
    "filler": 0x5A,
    "spare": 0xA5,
}


# ---- encodings ---------------------------------------------------------------

def khz_digits(mhz_text):
    """The six stored digits of a frequency: whole kHz, the fraction cut off."""
    khz = str(Decimal(mhz_text) * 1000)
    return khz[:6]


def bcd(digits):
    """Six decimal digits as three BCD bytes, high digit first."""
    assert len(digits) == 6 and digits.isdigit(), digits
    return bytes.fromhex(digits)


def synth_word(is_tx, f_khz, is_vhf):
    """Divider word and control word (3 + 3 bytes) for a frequency in kHz."""
    f = f_khz
    if not is_tx:
        f = f + IF_KHZ if is_vhf else f - IF_KHZ
    x = f * 100 + 75  # units of 10 Hz, lifted by 750 Hz
    if is_vhf:
        n = round(x / 250)  # round() is half-to-even
        control = 0x8605A2
    else:
        whole = round(x)
        q625, q500 = whole // 625, whole // 500
        if x - 625 * q625 <= x - 500 * q500:
            n, control = q625, 0x860242
        else:
            n, control = q500, 0x8602D2
    divider = (n // 128) * 2048 + (n % 128) * 4 + 3
    return divider.to_bytes(3, "big"), control.to_bytes(3, "big")


def stored_control(control, field):
    """Control word as the radio keeps it: bits 2-5 of byte 0 are its own field."""
    return bytes([(control[0] & 0xC3) | (field << 2)]) + control[1:]


def shown_text(digits, is_vhf, band):
    """How the program shows stored digits: rounded to the raster, or dashes."""
    n = int(digits)
    if is_vhf:
        step = 2.5
    else:
        m = 100 * n + 75
        step = 6.25 if m % 625 < m % 500 else 5.0
    f = round(n / step) * step / 1000
    return f"{f:.5f}" if band[0] <= f <= band[1] else "---.-----"


def line_value(lower, upper, f, flo, fhi):
    """Straight line through the two band-edge values, at TX kHz f."""
    span = fhi - flo
    return round(lower * ((fhi - f) / span) + upper * ((f - flo) / span))


# ---- the field table of one unit -------------------------------------------------

def build_rows(u):
    """All (field, offset, bytes) rows of a unit's image."""
    is_vhf = u["is_vhf"]
    band = BANDS[u["band_code"]][0 if is_vhf else 1]
    lo_digits, hi_digits = khz_digits(u["lower_edge"]), khz_digits(u["upper_edge"])
    flo, fhi = int(lo_digits), int(hi_digits)
    fill, spare = u["filler"], u["spare"]

    model_band = (0 if is_vhf else 0x80) | u["band_code"] | (u["connector_bit"] << 4) \
        | (u["narrow"] << 6)
    model_power = u["power_code"] | (u["supply_code"] << 4)
    opt_a, opt_b, levels, cts = u["options"]

    def rep(value):
        return bytes([value & 0xFF] * 8)

    rows = [
        # On/off settings: homes of RAM bytes 0x50-0x52 and 0x61 (see ../PowerOnRam.h).
        ("OptionByteA (RAM 0x50)", 0, bytes([opt_a])),
        ("OptionByteB (RAM 0x51)", 1, bytes([opt_b])),
        ("InterfaceLevels (RAM 0x52)", 2, bytes([levels])),
        ("undecoded", 3, bytes(3)),
        ("undecoded, not restored", 6, bytes([fill] * 11)),
        ("CtsLevel (RAM 0x61)", 17, bytes([cts])),
        ("undecoded, not restored", 18, bytes([fill])),
        ("LowerEdgeFreq", 19, bcd(lo_digits)),
        ("undecoded", 22, bytes([fill] * 3)),
        ("UpperEdgeFreq", 25, bcd(hi_digits)),
        ("LowerEdgeBalance", 28, bytes([u["lower_bal"] + 31])),
        ("undecoded", 29, bytes([fill])),
        ("UpperEdgeBalance", 30, bytes([u["upper_bal"] + 31])),
        ("LowerEdgeDeviation", 31, bytes([u["lower_dev"]])),
        ("undecoded", 32, bytes([fill])),
        ("UpperEdgeDeviation", 33, bytes([u["upper_dev"]])),
        ("undecoded", 34, bytes([fill] * 3)),
        ("ModelBandByte", 37, bytes([model_band])),
        ("ModelPowerByte", 38, bytes([model_power])),
        ("SerialNumber", 39, bytes.fromhex(u["serial"])),
        ("undecoded", 44, bytes([fill] * 42)),
    ]

    deviation, balance = [], []
    for i, (tx, rx) in enumerate(u["channels"]):
        k = i + 1
        for is_tx, mhz, freq_at, ctl_at, div_at, field in (
                (True, tx, 86, 110, 134, u["tx_ctl_field"]),
                (False, rx, 158, 182, 206, u["rx_ctl_field"])):
            digits = khz_digits(mhz)
            # The stored digits must read back as the frequency itself.
            assert shown_text(digits, is_vhf, band) == f"{Decimal(mhz):.5f}", (mhz, digits)
            divider, control = synth_word(is_tx, float(mhz) * 1000, is_vhf)
            assert (divider, control) == synth_word(is_tx, float(digits), is_vhf), mhz
            d = "Tx" if is_tx else "Rx"
            rows += [
                (f"{d}Freq ch{k} = {mhz}", freq_at + 3 * i, bcd(digits)),
                (f"{d}SynthControl ch{k}", ctl_at + 3 * i, stored_control(control, field)),
                (f"{d}SynthDivider ch{k}", div_at + 3 * i, divider),
            ]
        f = int(khz_digits(tx))
        assert band[0] <= f / 1000 <= band[1], tx
        deviation.append(line_value(u["lower_dev"], u["upper_dev"], f, flo, fhi) & 0xFF)
        balance.append((line_value(u["lower_bal"], u["upper_bal"], f, flo, fhi) + 31) & 0xFF)

    rows += [
        ("TxFreqTrim x8", 230, rep(32 - u["tx_trim"])),
        ("RxFreqTrim x8", 238, rep(32 - u["rx_trim"])),
        ("ChannelBalance ch1-8", 246, bytes(balance)),
        ("ChannelDeviation ch1-8", 254, bytes(deviation)),
        ("undecoded", 262, bytes([fill] * 8)),
        ("AuxInGain x8", 270, rep(u["aux_in"])),
        ("AuxOutGain x8", 278, rep(u["aux_out"])),
        ("AudioPaGain x8", 286, rep(u["pa_gain"])),
        ("ChannelHighPower ch1-8", 294, rep(u["high_power"])),
        ("ChannelLowPower ch1-8", 302, rep(u["low_power"])),
        ("CarrierDetectOff x8", 310, rep(u["cd_off"])),
        ("CarrierDetectOn x8", 318, rep(u["cd_on"])),
        ("TxTimeout x8", 326, rep(u["tx_timeout"])),
        ("undecoded", 334, bytes([fill] * 3)),
        ("LowPowerSetting", 337, bytes([u["low_power"]])),
        ("HighPowerSetting", 338, bytes([u["high_power"]])),
        ("spare", 339, bytes([spare] * (IMAGE_SIZE - 339))),
    ]
    return rows


def build_image(rows):
    image = [None] * IMAGE_SIZE
    for name, offset, data in rows:
        for j, b in enumerate(data):
            assert image[offset + j] is None, f"{name}: byte {offset + j} set twice"
            image[offset + j] = b
    missing = [n for n, b in enumerate(image) if b is None]
    assert not missing, f"bytes not set: {missing}"
    return bytes(image)


def main():
    here = Path(__file__).resolve().parent
    for unit in (VHF, UHF):
        rows = build_rows(unit)
        image = build_image(rows)
        path = here / f"{unit['name']}.cfg"
        path.write_bytes(image.hex().upper().encode("ascii") + b"\r\n")
        print(f"wrote {path}")
        if "--rows" in sys.argv[1:]:
            for name, offset, data in rows:
                print(f"  {offset:3d} 0x{offset:03X}  {name:32s} {data.hex(' ').upper()}")


if __name__ == "__main__":
    main()
