<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WizardWork</name>
    <message>
        <source>No key could be saved to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new key was made and saved. Publish its file, then check it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new key could not be saved to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key copied to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key file could not be saved to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the root of your site as %1.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> under the name %1.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved the key file as %1. Publish it at %2%3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking %1 ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right: the key file at %1 holds the key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing: %1 did not answer with an HTTP status.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing: %1 answered HTTP %2, a redirect to %3; serve the file at its own address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing: %1 answered HTTP %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong: the file at %1 holds something else than the key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not be reached: %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
