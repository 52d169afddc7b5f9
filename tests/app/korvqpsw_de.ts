<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>app</name>
    <message>
        <source>Select Comport</source>
        <translation>Schnittstelle wählen</translation>
    </message>
</context>
</TS>
