<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Cli</name>
    <message numerus="yes">
        <source>part %1 of %2: %3 of %n files</source>
        <translation>
            <numerusform>part %1 of %2: %3 of %n file</numerusform>
            <numerusform>part %1 of %2: %3 of %n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>part %1 of %2 holds none of the %n files: nothing to run</source>
        <translation>
            <numerusform>part %1 of %2 holds none of the %n files: nothing to run</numerusform>
            <numerusform>part %1 of %2 holds none of the %n files: nothing to run</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>run %1: %2 of %n files put back as they were before it
</source>
        <translation>
            <numerusform>run %1: %2 of %n file put back as it was before it
</numerusform>
            <numerusform>run %1: %2 of %n files put back as they were before it
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>run %1: %n backups deleted, %2 freed
</source>
        <translation>
            <numerusform>run %1: %n backup deleted, %2 freed
</numerusform>
            <numerusform>run %1: %n backups deleted, %2 freed
</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunSummary</name>
    <message numerus="yes">
        <source>Stopped after %1 of %n files.</source>
        <translation>
            <numerusform>Stopped after %1 of %n file.</numerusform>
            <numerusform>Stopped after %1 of %n files.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n error lines</source>
        <translation>
            <numerusform>%n error line</numerusform>
            <numerusform>%n error lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warning lines</source>
        <translation>
            <numerusform>%n warning line</numerusform>
            <numerusform>%n warning lines</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TExportDialog</name>
    <message numerus="yes">
        <source>%n sets: %1</source>
        <translation>
            <numerusform>%n set: %1</numerusform>
            <numerusform>%n sets: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n presets: %1</source>
        <translation>
            <numerusform>%n preset: %1</numerusform>
            <numerusform>%n presets: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n added</source>
        <translation>
            <numerusform>%n added</numerusform>
            <numerusform>%n added</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n replaced</source>
        <translation>
            <numerusform>%n replaced</numerusform>
            <numerusform>%n replaced</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n skipped</numerusform>
            <numerusform>%n skipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n already there</numerusform>
            <numerusform>%n already there</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::THistoryView</name>
    <message numerus="yes">
        <source>put back %n files from the backups ExifTool kept</source>
        <translation>
            <numerusform>put back %n file from the backup ExifTool kept</numerusform>
            <numerusform>put back %n files from the backups ExifTool kept</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>move %n renamed or moved files back</source>
        <translation>
            <numerusform>move %n renamed or moved file back</numerusform>
            <numerusform>move %n renamed or moved files back</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>remove %n files the run made</source>
        <translation>
            <numerusform>remove %n file the run made</numerusform>
            <numerusform>remove %n files the run made</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files put back as they were before run %2.</source>
        <translation>
            <numerusform>%1 of %n file put back as it was before run %2.</numerusform>
            <numerusform>%1 of %n files put back as they were before run %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n backups deleted, %1 freed.</source>
        <translation>
            <numerusform>%n backup deleted, %1 freed.</numerusform>
            <numerusform>%n backups deleted, %1 freed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TMassWriteQuestion</name>
    <message numerus="yes">
        <source>%Ln file(s)</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s)</source>
        <translation>
            <numerusform>%Ln folder</numerusform>
            <numerusform>%Ln folders</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TResultsView</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s)</source>
        <translation>
            <numerusform>%1 of %n file</numerusform>
            <numerusform>%1 of %n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s), reading...</source>
        <translation>
            <numerusform>%n file, reading...</numerusform>
            <numerusform>%n files, reading...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s), reading...</source>
        <translation>
            <numerusform>%1 of %n file, reading...</numerusform>
            <numerusform>%1 of %n files, reading...</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TRunController</name>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders</source>
        <translation>
            <numerusform>%n folder</numerusform>
            <numerusform>%n folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n other folders</source>
        <translation>
            <numerusform>%n other folder</numerusform>
            <numerusform>%n other folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) passed through an argument file. </source>
        <translation>
            <numerusform>%n name passed through an argument file. </numerusform>
            <numerusform>%n names passed through an argument file. </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TRunProgress</name>
    <message numerus="yes">
        <source>%1 of %n files</source>
        <translation>
            <numerusform>%1 of %n file</numerusform>
            <numerusform>%1 of %n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more runs wait; Stop cancels them.</source>
        <translation>
            <numerusform>%n more run waits; Stop cancels it.</numerusform>
            <numerusform>%n more runs wait; Stop cancels them.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TRunTargets</name>
    <message numerus="yes">
        <source>%n item(s) dropped. </source>
        <translation>
            <numerusform>%n item dropped. </numerusform>
            <numerusform>%n items dropped. </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TWritePreviewDialog</name>
    <message numerus="yes">
        <source>%1 of %n file(s) would change</source>
        <translation>
            <numerusform>%1 of %n file would change</numerusform>
            <numerusform>%1 of %n files would change</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n cannot be written</source>
        <translation>
            <numerusform>, %n cannot be written</numerusform>
            <numerusform>, %n cannot be written</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n would be renamed to a name that is taken</source>
        <translation>
            <numerusform>, %n would be renamed to a name that is taken</numerusform>
            <numerusform>, %n would be renamed to a name that is taken</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TfrmEditSet</name>
    <message numerus="yes">
        <source>%n argument(s): %1</source>
        <translation>
            <numerusform>%n argument: %1</numerusform>
            <numerusform>%n arguments: %1</numerusform>
        </translation>
    </message>
</context>
</TS>
