<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ArgumentFile</name>
    <message>
        <source>it holds a zero byte</source>
        <translation>es enthält ein Nullbyte</translation>
    </message>
    <message>
        <source>ExifTool cannot read back a &quot;$&quot; or &quot;@&quot; in an argument that starts with a blank or &quot;#&quot;, is empty, holds a line break or has blanks around its &quot;=&quot;</source>
        <translation>ExifTool kann ein „$“ oder „@“ nicht zurücklesen, wenn das Argument mit einem Leerzeichen oder „#“ beginnt, leer ist, einen Zeilenumbruch enthält oder Leerzeichen um sein „=“ hat</translation>
    </message>
    <message>
        <source>cannot pass &quot;%1&quot; through an argument file: %2</source>
        <translation>„%1“ kann nicht über eine Argumentdatei übergeben werden: %2</translation>
    </message>
    <message>
        <source>cannot create a temporary folder: %1</source>
        <translation>ein temporärer Ordner kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>CapturedRun</name>
    <message>
        <source>Unable to create a file for the output: %1</source>
        <translation>Die Datei für die Ausgabe kann nicht angelegt werden: %1</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>no preset is named &quot;%1&quot;</source>
        <translation>keine Vorgabe heißt „%1“</translation>
    </message>
    <message>
        <source>no set is named &quot;%1&quot;</source>
        <translation>kein Parametersatz heißt „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could be any of the presets %2</source>
        <translation>„%1“ könnte jede dieser Vorgaben sein: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could be any of the sets %2</source>
        <translation>„%1“ könnte jeder dieser Parametersätze sein: %2</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>diese Datei gibt es nicht</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>sie kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot read the settings file %1: %2; choose the tool for this run with --tool PATH</source>
        <translation>die Einstellungsdatei %1 kann nicht gelesen werden: %2; wählen Sie das Werkzeug für diesen Lauf mit --tool PFAD</translation>
    </message>
    <message>
        <source>no %1 is set up: choose it under Options &gt; ExifTool Location... in the window, put %1 beside Corvane, or give --tool PATH</source>
        <translation>kein %1 eingerichtet: wählen Sie es im Fenster unter Optionen &gt; ExifTool-Speicherort..., legen Sie %1 neben Corvane oder geben Sie --tool PFAD an</translation>
    </message>
    <message>
        <source>the sets file names its own ExifTool, %1; it is not run here, %2 is (--tool chooses another)</source>
        <translation>die Sets-Datei nennt ein eigenes ExifTool, %1; es wird hier nicht gestartet, sondern %2 (--tool wählt ein anderes)</translation>
    </message>
    <message>
        <source>running</source>
        <translation>starte</translation>
    </message>
    <message>
        <source>this run is not kept in the history: %1</source>
        <translation>dieser Lauf wird nicht im Verlauf gespeichert: %1</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>cannot read the run history: %1</source>
        <translation>der Verlauf kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the run history in %1 is empty</source>
        <translation>der Verlauf in %1 ist leer</translation>
    </message>
    <message>
        <source>there is no run %1 in the history (corvane --history lists them)</source>
        <translation>im Verlauf gibt es keinen Lauf %1 (corvane --history listet sie auf)</translation>
    </message>
    <message>
        <source>run %1 is not undone: %2</source>
        <translation>Lauf %1 wird nicht rückgängig gemacht: %2</translation>
    </message>
    <message>
        <source>restored %1</source>
        <translation>wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>left as it is: %1: %2</source>
        <translation>unverändert gelassen: %1: %2</translation>
    </message>
    <message>
        <source>no backups of run %1 deleted: %2</source>
        <translation>keine Sicherungen von Lauf %1 gelöscht: %2</translation>
    </message>
    <message>
        <source>kept %1</source>
        <translation>behalten: %1</translation>
    </message>
    <message>
        <source>run %1 has no end in the history, so what failed in it is not known</source>
        <translation>Lauf %1 hat im Verlauf kein Ende, daher ist unbekannt, was darin fehlgeschlagen ist</translation>
    </message>
    <message>
        <source>run %1 had no failed files: nothing to run
</source>
        <translation>Lauf %1 hatte keine fehlgeschlagenen Dateien: nichts auszuführen
</translation>
    </message>
    <message>
        <source>the folder run %1 ran in, %2, is gone</source>
        <translation>der Ordner, in dem Lauf %1 lief (%2), existiert nicht mehr</translation>
    </message>
    <message>
        <source>the window needs a display, and there is none (DISPLAY and WAYLAND_DISPLAY are not set).
Presets and sets run without one: corvane --run-preset NAME [PATH...];
corvane --help lists the options.</source>
        <translation>das Fenster braucht eine Anzeige, und es gibt keine (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt).
Vorgaben und Parametersätze laufen auch ohne: corvane --run-preset NAME [PFAD...];
corvane --help listet die Optionen auf.</translation>
    </message>
    <message>
        <source>give only one of --run-preset, --run-sets, --list-presets, --list-sets, --history, --rerun, --rerun-failed, --undo-run and --delete-backups (%1)</source>
        <translation>geben Sie nur eine von --run-preset, --run-sets, --list-presets, --list-sets, --history, --rerun, --rerun-failed, --undo-run und --delete-backups an (%1)</translation>
    </message>
    <message>
        <source>unknown option %1 (a file name that begins with - goes after --)</source>
        <translation>unbekannte Option %1 (ein Dateiname, der mit - beginnt, gehört hinter --)</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>--set needs NAME=VALUE, such as --set Artist=Jane</source>
        <translation>--set braucht NAME=WERT, etwa --set Artist=Jane</translation>
    </message>
    <message>
        <source>--tool needs a path</source>
        <translation>--tool braucht einen Pfad</translation>
    </message>
    <message>
        <source>%1 needs the number of a run (see --history) or last</source>
        <translation>%1 braucht die Nummer eines Laufs (siehe --history) oder last</translation>
    </message>
    <message>
        <source>nothing to do: give --run-preset, --run-sets, --list-presets, --list-sets or --history</source>
        <translation>nichts zu tun: geben Sie --run-preset, --run-sets, --list-presets, --list-sets oder --history an</translation>
    </message>
    <message>
        <source>file names do not go with a run again: it takes the run&apos;s own</source>
        <translation>Dateinamen passen nicht zu einer Wiederholung: sie nimmt die des Laufs</translation>
    </message>
    <message>
        <source>file names do not go with the history</source>
        <translation>Dateinamen passen nicht zum Verlauf</translation>
    </message>
    <message>
        <source>--sets does not go with the history: a run kept there has its own arguments</source>
        <translation>--sets passt nicht zum Verlauf: ein dort gespeicherter Lauf hat seine eigenen Argumente</translation>
    </message>
    <message>
        <source>--set does not go with the history: a run kept there has its own values</source>
        <translation>--set passt nicht zum Verlauf: ein dort gespeicherter Lauf hat seine eigenen Werte</translation>
    </message>
    <message>
        <source>%1 goes only with a run</source>
        <translation>%1 gibt es nur zusammen mit einem Lauf</translation>
    </message>
    <message>
        <source>file names go only with --run-preset or --run-sets</source>
        <translation>Dateinamen gibt es nur zusammen mit --run-preset oder --run-sets</translation>
    </message>
    <message>
        <source>--print-command goes only with --run-preset or --run-sets</source>
        <translation>--print-command gibt es nur zusammen mit --run-preset oder --run-sets</translation>
    </message>
    <message>
        <source>--tool goes only with --run-preset or --run-sets</source>
        <translation>--tool gibt es nur zusammen mit --run-preset oder --run-sets</translation>
    </message>
    <message>
        <source>--set goes only with --run-preset or --run-sets</source>
        <translation>--set gibt es nur zusammen mit --run-preset oder --run-sets</translation>
    </message>
    <message>
        <source>--run-sets needs names separated by single commas</source>
        <translation>--run-sets braucht Namen, die durch einzelne Kommas getrennt sind</translation>
    </message>
    <message>
        <source>Try corvane --help.</source>
        <translation>Mehr dazu mit corvane --help.</translation>
    </message>
    <message>
        <source>cannot read the sets file %1: %2</source>
        <translation>die Sets-Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the sets file %1 %2</source>
        <translation>die Sets-Datei %1 %2</translation>
    </message>
    <message>
        <source>%1; its backup %2 is whole and can be read with --sets</source>
        <translation>%1; ihre Sicherung %2 ist vollständig und kann mit --sets gelesen werden</translation>
    </message>
    <message>
        <source>%1 is open in %2; its last saved state is used</source>
        <translation>%1 ist in %2 geöffnet; der zuletzt gespeicherte Stand wird verwendet</translation>
    </message>
    <message>
        <source>runs Perl code: %1</source>
        <translation>führt Perl-Code aus: %1</translation>
    </message>
    <message>
        <source>the parameters cannot be split into arguments: %1</source>
        <translation>die Parameter lassen sich nicht in Argumente zerlegen: %1</translation>
    </message>
    <message>
        <source>--set %1: no set of this run asks for {{%1}}</source>
        <translation>--set %1: kein Parametersatz dieses Laufs fragt nach {{%1}}</translation>
    </message>
    <message>
        <source>set &quot;%1&quot; asks for {{%2}}: give --set %2=VALUE</source>
        <translation>Parametersatz „%1“ fragt nach {{%2}}: geben Sie --set %2=WERT an</translation>
    </message>
    <message>
        <source>--set %1: %2</source>
        <translation>--set %1: %2</translation>
    </message>
    <message>
        <source>the preview was stopped; its copies are removed and nothing was changed</source>
        <translation>die Vorschau wurde angehalten; ihre Kopien sind entfernt, und nichts wurde geändert</translation>
    </message>
    <message>
        <source>this run cannot be previewed: %1</source>
        <translation>für diesen Lauf gibt es keine Vorschau: %1</translation>
    </message>
    <message>
        <source>restored %1 (%2)</source>
        <translation>wiederhergestellt: %1 (%2)</translation>
    </message>
    <message>
        <source>--json goes only with --history or --preview</source>
        <translation>--json gibt es nur zusammen mit --history oder --preview</translation>
    </message>
    <message>
        <source>--preview goes only with --run-preset or --run-sets</source>
        <translation>--preview gibt es nur zusammen mit --run-preset oder --run-sets</translation>
    </message>
    <message>
        <source>give only one of --preview and --print-command</source>
        <translation>geben Sie nur eine von --preview und --print-command an</translation>
    </message>
    <message>
        <source>%1 goes only with --run-preset or --run-sets</source>
        <translation>%1 gibt es nur zusammen mit --run-preset oder --run-sets</translation>
    </message>
    <message>
        <source>%1 does not go with --preview</source>
        <translation>%1 passt nicht zu --preview</translation>
    </message>
    <message>
        <source>Usage: corvane [FILE.sets]          (opens the window)
       corvane --run-preset NAME [--set NAME=VALUE]... [--sets FILE] [--tool PATH] [--print-command]
               [--jobs N] [--shard K/N] [--verbose] [--] [PATH...]
       corvane --run-sets NAME,NAME... [--set NAME=VALUE]... [--sets FILE] [--tool PATH] [--print-command]
               [--jobs N] [--shard K/N] [--verbose] [--] [PATH...]
       corvane --preview --run-preset NAME | --run-sets NAMES [--set NAME=VALUE]... [--sets FILE]
               [--tool PATH] [--json] [--] PATH...
       corvane --list-presets | --list-sets [--sets FILE] [--verbose]
       corvane --history [--json]
       corvane --rerun ID | --rerun-failed ID [--tool PATH] [--print-command] [--verbose]
       corvane --undo-run ID | --delete-backups ID
       corvane --help | --version
</source>
        <translation>Aufruf: corvane [DATEI.sets]        (öffnet das Fenster)
        corvane --run-preset NAME [--set NAME=WERT]... [--sets DATEI] [--tool PFAD] [--print-command]
                [--jobs N] [--shard K/N] [--verbose] [--] [PFAD...]
        corvane --run-sets NAME,NAME... [--set NAME=WERT]... [--sets DATEI] [--tool PFAD] [--print-command]
                [--jobs N] [--shard K/N] [--verbose] [--] [PFAD...]
        corvane --preview --run-preset NAME | --run-sets NAMEN [--set NAME=WERT]... [--sets DATEI]
                [--tool PFAD] [--json] [--] PFAD...
        corvane --list-presets | --list-sets [--sets DATEI] [--verbose]
        corvane --history [--json]
        corvane --rerun ID | --rerun-failed ID [--tool PFAD] [--print-command] [--verbose]
        corvane --undo-run ID | --delete-backups ID
        corvane --help | --version
</translation>
    </message>
    <message>
        <source>
Runs ExifTool with a preset or with sets of a sets file, as the window&apos;s Run does,
without opening the window. The tool&apos;s output and errors go to this program&apos;s own,
and its exit code is this program&apos;s.

</source>
        <translation>
Führt ExifTool mit einer Vorgabe oder mit Parametersätzen einer Sets-Datei aus, wie es
„Ausführen“ im Fenster tut, aber ohne das Fenster zu öffnen – etwa für die
Stapelverarbeitung. Ausgabe und Fehlermeldungen des Werkzeugs gehen an die dieses
Programms, und sein Exit-Code wird zu dem dieses Programms.

</translation>
    </message>
    <message>
        <source>  --run-preset NAME   run the preset NAME (its exact name, or the one name that
                      matches when letter case is ignored) on the PATHs
</source>
        <translation>  --run-preset NAME   die Vorgabe NAME (ihr genauer Name oder der eine Name, der ohne
                      Beachtung der Groß-/Kleinschreibung passt) auf die PFADE anwenden
</translation>
    </message>
    <message>
        <source>  --run-sets NAMES    run these sets in this order, as if picked into the selection;
                      names are separated by commas, a comma in a name is written \,
</source>
        <translation>  --run-sets NAMEN    diese Parametersätze in dieser Reihenfolge ausführen, als wären
                      sie in die Auswahl übernommen; Namen werden durch Kommas
                      getrennt, ein Komma in einem Namen wird \, geschrieben
</translation>
    </message>
    <message>
        <source>  --set NAME=VALUE    the value of a set&apos;s {{NAME}} for this run, as the window asks
                      for it (repeatable); one that has a default may be left out
</source>
        <translation>  --set NAME=WERT     der Wert für {{NAME}} eines Parametersatzes in diesem Lauf, wie
                      das Fenster danach fragt (wiederholbar); einer mit Vorgabewert
                      darf fehlen
</translation>
    </message>
    <message>
        <source>  --sets FILE         the sets file to read (default: the window&apos;s document); it is
                      only read, never written
</source>
        <translation>  --sets DATEI        die zu lesende Sets-Datei (Standard: das Dokument des Fensters);
                      sie wird nur gelesen, nie geschrieben
</translation>
    </message>
    <message>
        <source>  --tool PATH         the ExifTool to run this time; without it, yours: the one chosen
                      in the window (Options &gt; ExifTool Location...), else the one
                      beside Corvane, else the first in PATH. A sets file&apos;s own tool
                      is never run from here
</source>
        <translation>  --tool PFAD         das ExifTool für diesen Lauf; ohne diese Angabe Ihres: das im
                      Fenster gewählte (Optionen &gt; ExifTool-Speicherort...), sonst das
                      neben Corvane, sonst das erste im PATH. Das eigene Werkzeug einer
                      Sets-Datei wird von hier aus nie gestartet
</translation>
    </message>
    <message>
        <source>  --print-command     print the command instead of running it
</source>
        <translation>  --print-command     den Befehl ausgeben, statt ihn auszuführen
</translation>
    </message>
    <message>
        <source>  --jobs N            share a run on many files among N ExifTool processes (auto: one
                      per core; 1: one process); the output reads as from one process.
                      Default: Options &gt; Parallel Runs in the window
</source>
        <translation>  --jobs N            einen Lauf über viele Dateien auf N ExifTool-Prozesse verteilen
                      (auto: einer je Prozessorkern; 1: ein Prozess); die Ausgabe liest
                      sich wie die eines Prozesses. Standard: Optionen &gt; Parallele
                      Läufe im Fenster
</translation>
    </message>
    <message>
        <source>  --shard K/N         run only the K-th of N parts of the files, so that N machines (or
                      jobs of a scheduler) share one run: the parts are the same on
                      every machine, share no file and together hold every file
</source>
        <translation>  --shard K/N         nur den K-ten von N Teilen der Dateien ausführen, damit sich N
                      Rechner (oder Aufträge eines Schedulers) einen Lauf teilen: die
                      Teile sind auf jedem Rechner gleich, haben keine Datei gemeinsam
                      und enthalten zusammen jede Datei
</translation>
    </message>
    <message>
        <source>  --preview           print what the run would change, file by file and tag by tag
                      (before -&gt; after, renames with names that are taken); ExifTool
                      writes only private copies, which are removed, so no file
                      changes. The first 50 files are shown and the rest counted
</source>
        <translation>  --preview           ausgeben, was der Lauf ändern würde, Datei für Datei und Tag für
                      Tag (vorher -&gt; nachher, Umbenennungen mit bereits vergebenen
                      Namen); ExifTool schreibt nur private Kopien, die wieder entfernt
                      werden, also ändert sich keine Datei. Die ersten 50 Dateien
                      werden gezeigt, der Rest gezählt
</translation>
    </message>
    <message>
        <source>  --list-presets      print the presets&apos; names (with --verbose, also their sets)
</source>
        <translation>  --list-presets      die Namen der Vorgaben ausgeben (mit --verbose auch ihre Sätze)
</translation>
    </message>
    <message>
        <source>  --list-sets         print the sets&apos; names (with --verbose, also their comments and
                      the arguments that run Perl code through ExifTool)
</source>
        <translation>  --list-sets         die Namen der Parametersätze ausgeben (mit --verbose auch ihre
                      Kommentare und die Argumente, die über ExifTool Perl-Code ausführen)
</translation>
    </message>
    <message>
        <source>  --history           list the runs kept in the history, newest first, one a line
</source>
        <translation>  --history           die im Verlauf gespeicherten Läufe auflisten, neueste zuerst,
                      einer je Zeile
</translation>
    </message>
    <message>
        <source>  --json              with --history or --preview: JSON, for a program to read
</source>
        <translation>  --json              mit --history oder --preview: JSON, zum Lesen durch ein Programm
</translation>
    </message>
    <message>
        <source>  --rerun ID          run a past run again: the same arguments on the same files,
                      in the same folder (ID: the run&apos;s number, or last)
</source>
        <translation>  --rerun ID          einen früheren Lauf wiederholen: dieselben Argumente für dieselben
                      Dateien im selben Ordner (ID: die Nummer des Laufs oder last)
</translation>
    </message>
    <message>
        <source>  --rerun-failed ID   run a past run again on the files that ExifTool reported as
                      failed in it
</source>
        <translation>  --rerun-failed ID   einen früheren Lauf für die Dateien wiederholen, die ExifTool
                      darin als fehlgeschlagen gemeldet hat
</translation>
    </message>
    <message>
        <source>  --undo-run ID       put back the backups (NAME_original) of the files that run
                      wrote; a file changed since the run is left as it is
</source>
        <translation>  --undo-run ID       die Sicherungen (NAME_original) der Dateien zurückspielen, die der
                      Lauf geschrieben hat; eine seitdem geänderte Datei bleibt, wie sie ist
</translation>
    </message>
    <message>
        <source>  --delete-backups ID remove the backups that run made, where the edited file is
                      still beside them
</source>
        <translation>  --delete-backups ID die Sicherungen dieses Laufs entfernen, sofern die bearbeitete
                      Datei noch daneben liegt
</translation>
    </message>
    <message>
        <source>  --verbose           say more; while running, on standard error
</source>
        <translation>  --verbose           ausführlicher berichten; während eines Laufs auf die
                      Standardfehlerausgabe
</translation>
    </message>
    <message>
        <source>  --help              print this text
</source>
        <translation>  --help              diesen Text ausgeben
</translation>
    </message>
    <message>
        <source>  --version           print the program&apos;s version
</source>
        <translation>  --version           die Version des Programms ausgeben
</translation>
    </message>
    <message>
        <source>  --                  everything after it is a PATH; a name that ExifTool would read
                      as an option reaches it as ./NAME
</source>
        <translation>  --                  alles danach ist ein PFAD; ein Name, den ExifTool als Option
                      lesen würde, erreicht es als ./NAME
</translation>
    </message>
    <message>
        <source>
Exit status: the tool&apos;s own, or one of Corvane&apos;s:
</source>
        <translation>
Exit-Status: der des Werkzeugs oder einer von Corvane:
</translation>
    </message>
    <message>
        <source>  64  the command line is wrong
</source>
        <translation>  64  die Befehlszeile ist falsch
</translation>
    </message>
    <message>
        <source>  65  a set&apos;s parameters cannot be split into arguments
</source>
        <translation>  65  die Parameter eines Satzes lassen sich nicht in Argumente zerlegen
</translation>
    </message>
    <message>
        <source>  66  the sets file is missing or cannot be read
</source>
        <translation>  66  die Sets-Datei fehlt oder kann nicht gelesen werden
</translation>
    </message>
    <message>
        <source>  67  no preset or set has that name, or several have it
</source>
        <translation>  67  keine Vorgabe und kein Satz hat diesen Namen, oder mehrere haben ihn
</translation>
    </message>
    <message>
        <source>  68  the history has no run of that ID, or cannot be read
</source>
        <translation>  68  der Verlauf hat keinen Lauf mit dieser ID oder kann nicht gelesen werden
</translation>
    </message>
    <message>
        <source>  69  no ExifTool is set up, or it could not be started
</source>
        <translation>  69  kein ExifTool ist eingerichtet, oder es konnte nicht gestartet werden
</translation>
    </message>
    <message>
        <source>  70  the run cannot be previewed (it reads standard input or more arguments,
      runs several commands, or writes files of its own)
</source>
        <translation>  70  für den Lauf gibt es keine Vorschau (er liest die Standardeingabe oder
      weitere Argumente, führt mehrere Befehle aus oder schreibt eigene Dateien)
</translation>
    </message>
    <message>
        <source>  71  --undo-run or --delete-backups left some files as they were
</source>
        <translation>  71  --undo-run oder --delete-backups hat einige Dateien unverändert gelassen
</translation>
    </message>
    <message numerus="yes">
        <source>run %1: %2 of %n files put back as they were before it
</source>
        <translation>
            <numerusform>Lauf %1: %2 von %n Datei in den Zustand vor dem Lauf zurückversetzt
</numerusform>
            <numerusform>Lauf %1: %2 von %n Dateien in den Zustand vor dem Lauf zurückversetzt
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>run %1: %n backups deleted, %2 freed
</source>
        <translation>
            <numerusform>Lauf %1: %n Sicherung gelöscht, %2 freigegeben
</numerusform>
            <numerusform>Lauf %1: %n Sicherungen gelöscht, %2 freigegeben
</numerusform>
        </translation>
    </message>
    <message>
        <source>--shard cannot divide this run: %1</source>
        <translation>--shard kann diesen Lauf nicht aufteilen: %1</translation>
    </message>
    <message>
        <source>running as one ExifTool process: %1</source>
        <translation>läuft als ein einziger ExifTool-Prozess: %1</translation>
    </message>
    <message>
        <source>--jobs needs a number of processes from 1 to 1024, or auto</source>
        <translation>--jobs braucht eine Anzahl von Prozessen zwischen 1 und 1024 oder auto</translation>
    </message>
    <message>
        <source>--shard needs K/N with 1 &lt;= K &lt;= N, such as --shard 2/8</source>
        <translation>--shard braucht K/N mit 1 &lt;= K &lt;= N, etwa --shard 2/8</translation>
    </message>
    <message numerus="yes">
        <source>part %1 of %2: %3 of %n files</source>
        <translation>
            <numerusform>Teil %1 von %2: %3 von %n Datei</numerusform>
            <numerusform>Teil %1 von %2: %3 von %n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>part %1 of %2 holds none of the %n files: nothing to run</source>
        <translation>
            <numerusform>Teil %1 von %2 enthält keine der %n Datei: nichts auszuführen</numerusform>
            <numerusform>Teil %1 von %2 enthält keine der %n Dateien: nichts auszuführen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>the single quote at character %1 is never closed</source>
        <translation>das einfache Anführungszeichen an Zeichen %1 wird nie geschlossen</translation>
    </message>
    <message>
        <source>the double quote at character %1 is never closed</source>
        <translation>das doppelte Anführungszeichen an Zeichen %1 wird nie geschlossen</translation>
    </message>
    <message>
        <source>the backslash at character %1 ends the text and escapes nothing</source>
        <translation>der Backslash an Zeichen %1 beendet den Text und maskiert nichts</translation>
    </message>
    <message>
        <source>the parameters: %1</source>
        <translation>die Parameter: %1</translation>
    </message>
    <message>
        <source>set &quot;%1&quot;: %2</source>
        <translation>Parametersatz „%1“: %2</translation>
    </message>
</context>
<context>
    <name>CoreText</name>
    <message>
        <source>cannot be read (%1)</source>
        <translation>kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>is too large to be a sets file (%1 MB)</source>
        <translation>ist zu groß für eine Sets-Datei (%1 MB)</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>holds binary data, not a sets file</source>
        <translation>enthält Binärdaten und ist keine Sets-Datei</translation>
    </message>
    <message>
        <source>has no [General] section, so it is not a sets file</source>
        <translation>hat keinen Abschnitt [General] und ist daher keine Sets-Datei</translation>
    </message>
    <message>
        <source>is damaged: it holds %1 set sections of a few bytes each; the first %2 are read</source>
        <translation>ist beschädigt: sie enthält %1 Abschnitte für Parametersätze mit nur wenigen Bytes; die ersten %2 werden gelesen</translation>
    </message>
    <message>
        <source>the file ends inside set %1, so %2 of its %3 sets could be read</source>
        <translation>die Datei endet mitten in Parametersatz %1, daher konnten %2 ihrer %3 Parametersätze gelesen werden</translation>
    </message>
    <message>
        <source>the file ends before set %1, so %2 of its %3 sets could be read</source>
        <translation>die Datei endet vor Parametersatz %1, daher konnten %2 ihrer %3 Parametersätze gelesen werden</translation>
    </message>
    <message>
        <source>the file ends inside preset %1, so %2 of its %3 presets could be read</source>
        <translation>die Datei endet mitten in Vorgabe %1, daher konnten %2 ihrer %3 Vorgaben gelesen werden</translation>
    </message>
    <message>
        <source>the file ends before preset %1, so %2 of its %3 presets could be read</source>
        <translation>die Datei endet vor Vorgabe %1, daher konnten %2 ihrer %3 Vorgaben gelesen werden</translation>
    </message>
    <message>
        <source>set %1 of %2 is empty, so %3 of the %4 sets could be read</source>
        <translation>Parametersatz %1 von %2 ist leer, daher konnten %3 der %4 Parametersätze gelesen werden</translation>
    </message>
    <message>
        <source>set %1 of %2 is missing, so %3 of the %4 sets could be read</source>
        <translation>Parametersatz %1 von %2 fehlt, daher konnten %3 der %4 Parametersätze gelesen werden</translation>
    </message>
    <message>
        <source>preset %1 of %2 is empty, so %3 of the %4 presets could be read</source>
        <translation>Vorgabe %1 von %2 ist leer, daher konnten %3 der %4 Vorgaben gelesen werden</translation>
    </message>
    <message>
        <source>preset %1 of %2 is missing, so %3 of the %4 presets could be read</source>
        <translation>Vorgabe %1 von %2 fehlt, daher konnten %3 der %4 Vorgaben gelesen werden</translation>
    </message>
    <message>
        <source>is damaged: %1</source>
        <translation>ist beschädigt: %1</translation>
    </message>
    <message>
        <source>a folder has the backup&apos;s name</source>
        <translation>ein Ordner trägt den Namen der Sicherung</translation>
    </message>
    <message>
        <source>the backup could not be made</source>
        <translation>die Sicherung konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>the file could not be read: %1</source>
        <translation>die Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the backup could not be replaced</source>
        <translation>die Sicherung konnte nicht ersetzt werden</translation>
    </message>
    <message>
        <source>Parsing stopped at line %1: %2.</source>
        <translation>Das Lesen endete in Zeile %1: %2.</translation>
    </message>
    <message>
        <source>%1 (tag &quot;%2&quot;)</source>
        <translation>%1 (Tag „%2“)</translation>
    </message>
    <message>
        <source>a colon was expected after &quot;%1&quot;</source>
        <translation>nach „%1“ wurde ein Doppelpunkt erwartet</translation>
    </message>
    <message>
        <source>an escape in a text is cut short</source>
        <translation>eine Escape-Folge in einem Text ist abgeschnitten</translation>
    </message>
    <message>
        <source>an escape in a text is not hexadecimal</source>
        <translation>eine Escape-Folge in einem Text ist nicht hexadezimal</translation>
    </message>
    <message>
        <source>a text was expected</source>
        <translation>ein Text wurde erwartet</translation>
    </message>
    <message>
        <source>a text is never closed</source>
        <translation>ein Text wird nie geschlossen</translation>
    </message>
    <message>
        <source>a text holds a control character</source>
        <translation>ein Text enthält ein Steuerzeichen</translation>
    </message>
    <message>
        <source>a text holds an unknown escape</source>
        <translation>ein Text enthält eine unbekannte Escape-Folge</translation>
    </message>
    <message>
        <source>a value is not valid JSON</source>
        <translation>ein Wert ist kein gültiges JSON</translation>
    </message>
    <message>
        <source>values are nested too deeply</source>
        <translation>Werte sind zu tief verschachtelt</translation>
    </message>
    <message>
        <source>a value is missing</source>
        <translation>ein Wert fehlt</translation>
    </message>
    <message>
        <source>a record&apos;s name was expected</source>
        <translation>der Name eines Eintrags wurde erwartet</translation>
    </message>
    <message>
        <source>a list or record is not closed properly</source>
        <translation>eine Liste oder ein Eintrag ist nicht richtig geschlossen</translation>
    </message>
    <message>
        <source>a list is not closed properly</source>
        <translation>eine Liste ist nicht richtig geschlossen</translation>
    </message>
    <message>
        <source>a tag name was expected</source>
        <translation>ein Tag-Name wurde erwartet</translation>
    </message>
    <message>
        <source>a comma or the record&apos;s end was expected</source>
        <translation>ein Komma oder das Ende des Eintrags wurde erwartet</translation>
    </message>
    <message>
        <source>the output is not a JSON list of files</source>
        <translation>die Ausgabe ist keine JSON-Liste von Dateien</translation>
    </message>
    <message>
        <source>a file&apos;s record was expected</source>
        <translation>der Eintrag einer Datei wurde erwartet</translation>
    </message>
    <message>
        <source>a line has more fields than the header names</source>
        <translation>eine Zeile hat mehr Felder, als die Kopfzeile benennt</translation>
    </message>
    <message>
        <source>the output ends inside a quoted field</source>
        <translation>die Ausgabe endet in einem Feld in Anführungszeichen</translation>
    </message>
    <message>
        <source>the output ends inside a file&apos;s record</source>
        <translation>die Ausgabe endet im Eintrag einer Datei</translation>
    </message>
    <message>
        <source>the output ends before the list of files is closed</source>
        <translation>die Ausgabe endet, bevor die Liste der Dateien geschlossen ist</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>another program</source>
        <translation>ein anderes Programm</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>Prozess %1</translation>
    </message>
    <message>
        <source>process %1 on %2</source>
        <translation>Prozess %1 auf %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a program and its process</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>einem Tag</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>einer Stunde</translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>einer Minute</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>weniger als einer Minute</translation>
    </message>
    <message>
        <source>%1 (%2, for %3)</source>
        <comment>a program, its process and how long it holds the file</comment>
        <translation>%1 (%2, seit %3)</translation>
    </message>
    <message>
        <source>it is open in %1</source>
        <translation>sie ist in %1 geöffnet</translation>
    </message>
    <message>
        <source>the damaged original could not be kept as %1: %2</source>
        <translation>das beschädigte Original konnte nicht als %1 aufbewahrt werden: %2</translation>
    </message>
    <message>
        <source>it has changed on disk since it was opened or last saved</source>
        <translation>sie wurde auf dem Datenträger geändert, seit sie geöffnet oder zuletzt gespeichert wurde</translation>
    </message>
</context>
<context>
    <name>ParallelRun</name>
    <message>
        <source>Running as one ExifTool process: %1.</source>
        <translation>Läuft als ein ExifTool-Prozess: %1.</translation>
    </message>
    <message>
        <source>%1 files shared among %2 ExifTool processes.</source>
        <translation>%1 Dateien auf %2 ExifTool-Prozesse verteilt.</translation>
    </message>
    <message>
        <source>no files to share</source>
        <translation>keine Dateien zu verteilen</translation>
    </message>
    <message>
        <source>-execute runs its commands one after another</source>
        <translation>-execute führt seine Befehle nacheinander aus</translation>
    </message>
    <message>
        <source>%1 belongs to one process&apos;s series of commands</source>
        <translation>%1 gehört zur Befehlsfolge eines einzigen Prozesses</translation>
    </message>
    <message>
        <source>-config must come first</source>
        <translation>-config muss als Erstes stehen</translation>
    </message>
    <message>
        <source>-use loads a module for the whole process</source>
        <translation>-use lädt ein Modul für den ganzen Prozess</translation>
    </message>
    <message>
        <source>-@ reads arguments that Corvane does not see</source>
        <translation>-@ liest Argumente, die Corvane nicht sieht</translation>
    </message>
    <message>
        <source>%1= reads the tags of every file from one file</source>
        <translation>%1= liest die Tags aller Dateien aus einer einzigen Datei</translation>
    </message>
    <message>
        <source>-fileOrder sorts all the files together</source>
        <translation>-fileOrder sortiert alle Dateien gemeinsam</translation>
    </message>
    <message>
        <source>%1 counts over all the files together</source>
        <translation>%1 zählt über alle Dateien gemeinsam</translation>
    </message>
    <message>
        <source>%1 prints its text once per run</source>
        <translation>%1 gibt seinen Text einmal je Lauf aus</translation>
    </message>
    <message>
        <source>%1 waits for a key at the end of the run</source>
        <translation>%1 wartet am Ende des Laufs auf eine Taste</translation>
    </message>
    <message>
        <source>XML, HTML and PHP output is one document for all the files</source>
        <translation>XML-, HTML- und PHP-Ausgabe ist ein einziges Dokument für alle Dateien</translation>
    </message>
    <message>
        <source>the run reads a file from standard input</source>
        <translation>der Lauf liest eine Datei von der Standardeingabe</translation>
    </message>
    <message>
        <source>-- ends the options</source>
        <translation>-- beendet die Optionen</translation>
    </message>
    <message>
        <source>%1 %2 numbers the output files in order (%c)</source>
        <translation>%1 %2 nummeriert die Ausgabedateien der Reihe nach (%c)</translation>
    </message>
    <message>
        <source>%1 %2 writes the output of all files to one file</source>
        <translation>%1 %2 schreibt die Ausgabe aller Dateien in eine einzige Datei</translation>
    </message>
    <message>
        <source>%1 %2 writes one output file for all the files</source>
        <translation>%1 %2 schreibt eine einzige Ausgabedatei für alle Dateien</translation>
    </message>
    <message>
        <source>-srcfile %1 numbers the source files in order (%c)</source>
        <translation>-srcfile %1 nummeriert die Quelldateien der Reihe nach (%c)</translation>
    </message>
    <message>
        <source>-tagsFromFile %1 takes its source files from a list in order</source>
        <translation>-tagsFromFile %1 nimmt seine Quelldateien der Reihe nach aus einer Liste</translation>
    </message>
    <message>
        <source>%1 prints a head, a tail or sections once for all the files</source>
        <translation>%1 gibt Kopf, Fuß oder Abschnitte einmal für alle Dateien aus</translation>
    </message>
    <message>
        <source>%1 still waits for its value</source>
        <translation>%1 wartet noch auf seinen Wert</translation>
    </message>
    <message>
        <source>an argument cannot be handed to a kept ExifTool exactly</source>
        <translation>ein Argument kann einem weiterlaufenden ExifTool nicht genau übergeben werden</translation>
    </message>
    <message>
        <source>%1 %2 chooses the files by the type it writes</source>
        <translation>%1 %2 wählt die Dateien nach dem Typ, den es schreibt</translation>
    </message>
    <message>
        <source>the files could not be listed: %1</source>
        <translation>die Dateien konnten nicht aufgelistet werden: %1</translation>
    </message>
    <message>
        <source>ExifTool could not list every file (%1)</source>
        <translation>ExifTool konnte nicht jede Datei auflisten (%1)</translation>
    </message>
    <message>
        <source>a file name could not be listed exactly (%1)</source>
        <translation>ein Dateiname konnte nicht genau aufgelistet werden (%1)</translation>
    </message>
    <message>
        <source>Files %1 to %2 were not run: %3</source>
        <translation>Die Dateien %1 bis %2 wurden nicht bearbeitet: %3</translation>
    </message>
    <message>
        <source>An ExifTool process ended during files %1 to %2 (exit code %3).</source>
        <translation>Ein ExifTool-Prozess endete während der Dateien %1 bis %2 (Exit-Code %3).</translation>
    </message>
    <message>
        <source>%1 files were not run.</source>
        <translation>%1 Dateien wurden nicht bearbeitet.</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 files are done and %3 were left as they were; %4 files were in the hands of the %5 ExifTool processes, each of them either written whole or left as it was.</source>
        <translation>Angehalten: %1 von %2 Dateien sind fertig, %3 blieben unverändert; %4 Dateien waren bei den %5 ExifTool-Prozessen in Arbeit, jede davon ist entweder vollständig geschrieben oder unverändert.</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 files are done and %3 were left as they were.</source>
        <translation>Angehalten: %1 von %2 Dateien sind fertig, %3 blieben unverändert.</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 files are done and %3 were left as they were. Those that had begun (%4) are each either written whole or left as they were.</source>
        <translation>Angehalten: %1 von %2 Dateien sind fertig, %3 blieben unverändert. Die begonnenen (%4) sind jeweils entweder vollständig geschrieben oder unverändert.</translation>
    </message>
    <message>
        <source>Put back as it was from its backup after the stop: %1</source>
        <translation>Nach dem Anhalten unverändert aus der Sicherung zurückgeholt: %1</translation>
    </message>
    <message>
        <source>Only the backup is left after the stop: %1_original</source>
        <translation>Nach dem Anhalten ist nur die Sicherung übrig: %1_original</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
</context>
<context>
    <name>Placeholders</name>
    <message>
        <source>the placeholder at character %1 is never closed (a literal {{ is written {{{{)</source>
        <translation>der Platzhalter an Zeichen %1 wird nie geschlossen (ein wörtliches {{ wird als {{{{ geschrieben)</translation>
    </message>
    <message>
        <source>the placeholder at character %1 is not {{Name}}, {{Name=default}} or {{Name:kind}} (a name holds letters, digits and _)</source>
        <translation>der Platzhalter an Zeichen %1 ist weder {{Name}} noch {{Name=default}} noch {{Name:kind}} (ein Name besteht aus Buchstaben, Ziffern und _)</translation>
    </message>
    <message>
        <source>the placeholder at character %1 has an empty choice</source>
        <translation>der Platzhalter an Zeichen %1 hat eine leere Auswahlmöglichkeit</translation>
    </message>
    <message>
        <source>the placeholder at character %1 has the unknown kind &quot;%2&quot; (known: text, timeshift, file, folder, datetime, choice(a|b))</source>
        <translation>der Platzhalter an Zeichen %1 hat die unbekannte Art „%2“ (bekannt: text, timeshift, file, folder, datetime, choice(a|b))</translation>
    </message>
    <message>
        <source>the placeholder at character %1: its default %2</source>
        <translation>der Platzhalter an Zeichen %1: sein Vorgabewert %2</translation>
    </message>
    <message>
        <source>{{%1}} is asked for as %2 and as %3</source>
        <translation>{{%1}} wird als %2 und als %3 abgefragt</translation>
    </message>
    <message>
        <source>too many placeholders</source>
        <translation>zu viele Platzhalter</translation>
    </message>
    <message>
        <source>no value for {{%1}}</source>
        <translation>kein Wert für {{%1}}</translation>
    </message>
    <message>
        <source>{{%1}}: %2</source>
        <translation>{{%1}}: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time shift such as +1:30 or -0:0:1 2:00:00</source>
        <translation>„%1“ ist keine Zeitverschiebung wie +1:30 oder -0:0:1 2:00:00</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date and time such as 2024:05:01 12:00:00</source>
        <translation>„%1“ ist kein Datum mit Uhrzeit wie 2024:05:01 12:00:00</translation>
    </message>
    <message>
        <source>there is no file &quot;%1&quot;</source>
        <translation>es gibt keine Datei „%1“</translation>
    </message>
    <message>
        <source>there is no folder &quot;%1&quot;</source>
        <translation>es gibt keinen Ordner „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not one of %2</source>
        <translation>„%1“ ist keiner der Werte %2</translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message>
        <source>running, or ended without a record</source>
        <translation>läuft oder endete ohne Eintrag</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>rückgängig gemacht</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>not started, or its exit code is not known</source>
        <translation>nicht gestartet, oder der Exit-Code ist unbekannt</translation>
    </message>
    <message>
        <source>done</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <source>exit code %1</source>
        <translation>Exit-Code %1</translation>
    </message>
    <message>
        <source>%1 written</source>
        <translation>%1 geschrieben</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 unchanged</source>
        <translation>%1 unverändert</translation>
    </message>
    <message>
        <source>%1 (run %2 again)</source>
        <translation>%1 (Wiederholung von Lauf %2)</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 was written by a newer Corvane (history version %2; this one knows %3)</source>
        <translation>%1 wurde von einem neueren Corvane geschrieben (Verlaufsversion %2; dieses kennt %3)</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>The run history %1 was damaged; it is kept as %2 and a new history begins.</source>
        <translation>Der Verlauf %1 war beschädigt; er wird als %2 aufbewahrt, und ein neuer Verlauf beginnt.</translation>
    </message>
    <message>
        <source>The run could not be recorded in the history: %1</source>
        <translation>Der Lauf konnte nicht im Verlauf eingetragen werden: %1</translation>
    </message>
    <message>
        <source>The output was not kept: the disk holding the history is full or cannot be written.</source>
        <translation>Die Ausgabe wurde nicht aufbewahrt: der Datenträger des Verlaufs ist voll oder nicht beschreibbar.</translation>
    </message>
    <message>
        <source>The output was not kept: the disk holding the history is full.</source>
        <translation>Die Ausgabe wurde nicht aufbewahrt: der Datenträger des Verlaufs ist voll.</translation>
    </message>
    <message>
        <source>The end of the run could not be recorded in the history: %1</source>
        <translation>Das Ende des Laufs konnte nicht im Verlauf eingetragen werden: %1</translation>
    </message>
    <message>
        <source>no run %1 in the history</source>
        <translation>kein Lauf %1 im Verlauf</translation>
    </message>
    <message>
        <source>the run has no end in the history (still running, or Corvane ended during it), so which files it wrote is not known</source>
        <translation>der Lauf hat im Verlauf kein Ende (er läuft noch, oder Corvane wurde währenddessen beendet), daher ist unbekannt, welche Dateien er geschrieben hat</translation>
    </message>
    <message>
        <source>the run was already undone</source>
        <translation>der Lauf wurde bereits rückgängig gemacht</translation>
    </message>
    <message>
        <source>the run kept no backups (it ran with -overwrite_original), so there is nothing to put back</source>
        <translation>der Lauf hat keine Sicherungen angelegt (er lief mit -overwrite_original), es gibt also nichts zurückzuspielen</translation>
    </message>
    <message>
        <source>the run&apos;s record is damaged</source>
        <translation>der Eintrag des Laufs ist beschädigt</translation>
    </message>
    <message>
        <source>ExifTool kept no backup of it</source>
        <translation>ExifTool hat keine Sicherung davon angelegt</translation>
    </message>
    <message>
        <source>its backup (_original) was there before this run, so putting it back would also take back earlier changes</source>
        <translation>ihre Sicherung (_original) bestand schon vor diesem Lauf; sie zurückzuspielen würde auch frühere Änderungen zurücknehmen</translation>
    </message>
    <message>
        <source>it is no longer there (renamed, moved or deleted since the run)</source>
        <translation>sie ist nicht mehr da (seit dem Lauf umbenannt, verschoben oder gelöscht)</translation>
    </message>
    <message>
        <source>it changed since the run (its size or time is not what the run left)</source>
        <translation>sie wurde seit dem Lauf geändert (Größe oder Zeit stimmen nicht mit dem Stand nach dem Lauf überein)</translation>
    </message>
    <message>
        <source>its backup (_original) is gone</source>
        <translation>ihre Sicherung (_original) ist verschwunden</translation>
    </message>
    <message>
        <source>the run wrote no files</source>
        <translation>der Lauf hat keine Dateien geschrieben</translation>
    </message>
    <message>
        <source>the run has no end in the history, so which backups it made is not known</source>
        <translation>der Lauf hat im Verlauf kein Ende, daher ist unbekannt, welche Sicherungen er angelegt hat</translation>
    </message>
    <message>
        <source>the run was undone: its backups were put back</source>
        <translation>der Lauf wurde rückgängig gemacht: seine Sicherungen wurden zurückgespielt</translation>
    </message>
    <message>
        <source>the run kept no backups</source>
        <translation>der Lauf hat keine Sicherungen angelegt</translation>
    </message>
    <message>
        <source>[... %1 bytes of output not kept ...]</source>
        <translation>[... %1 Bytes der Ausgabe nicht aufbewahrt ...]</translation>
    </message>
    <message>
        <source>it is gone</source>
        <translation>sie ist verschwunden</translation>
    </message>
    <message>
        <source>its backup (_original) changed since the run (its size or time is not what the run left)</source>
        <translation>ihre Sicherung (_original) wurde seit dem Lauf geändert (Größe oder Zeit stimmen nicht mit dem Stand nach dem Lauf überein)</translation>
    </message>
    <message>
        <source>the file the run moved it to, %1, is gone</source>
        <translation>die Datei, zu der der Lauf sie verschoben hat (%1), ist verschwunden</translation>
    </message>
    <message>
        <source>the file the run moved it to, %1, changed since the run (its size or time is not what the run left)</source>
        <translation>die Datei, zu der der Lauf sie verschoben hat (%1), wurde seit dem Lauf geändert (Größe oder Zeit stimmen nicht mit dem Stand nach dem Lauf überein)</translation>
    </message>
    <message>
        <source>moved back from %1</source>
        <translation>von %1 zurückverschoben</translation>
    </message>
    <message>
        <source>another file has its old name now</source>
        <translation>eine andere Datei trägt jetzt ihren alten Namen</translation>
    </message>
    <message>
        <source>removed; the run made it from %1</source>
        <translation>entfernt; der Lauf hatte sie aus %1 erzeugt</translation>
    </message>
    <message>
        <source>the file it was made from, %1, is gone, so it may be the only copy</source>
        <translation>die Datei, aus der sie erzeugt wurde (%1), ist verschwunden; sie ist also womöglich die einzige Kopie</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a file and why it is kept</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the edited file is not beside it</source>
        <translation>die bearbeitete Datei liegt nicht daneben</translation>
    </message>
    <message>
        <source>it changed since the run, so it is not this run&apos;s</source>
        <translation>sie wurde seit dem Lauf geändert, stammt also nicht von diesem Lauf</translation>
    </message>
    <message>
        <source>preset %1</source>
        <comment>a preset&apos;s name in quotes</comment>
        <translation>Vorgabe %1</translation>
    </message>
    <message>
        <source>sets %1</source>
        <comment>set names in quotes</comment>
        <translation>Parametersätze %1</translation>
    </message>
</context>
<context>
    <name>RunSummary</name>
    <message>
        <source>An error happened.</source>
        <translation>Ein Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>No file matched the condition.</source>
        <translation>Keine Datei erfüllte die Bedingung.</translation>
    </message>
    <message>
        <source>[The output is cut short from byte %1 on: it could not be kept (%2). The tool goes on.]</source>
        <translation>[Die Ausgabe ist ab Byte %1 abgeschnitten: sie konnte nicht aufbewahrt werden (%2). Das Werkzeug läuft weiter.]</translation>
    </message>
    <message>
        <source>Program stopped.</source>
        <translation>Programm angehalten.</translation>
    </message>
    <message>
        <source>%1 File %2 (%3) had begun.</source>
        <translation>%1 Datei %2 (%3) war schon in Arbeit.</translation>
    </message>
    <message>
        <source>%1 File %2 (%3) had begun and is either written whole or left as it was.</source>
        <translation>%1 Datei %2 (%3) war schon in Arbeit und ist entweder vollständig geschrieben oder unverändert.</translation>
    </message>
    <message>
        <source>The tool showed no sign of work for %1 s after Stop and was killed: a file may be left half-written: %2.</source>
        <translation>Das Werkzeug zeigte nach dem Anhalten %1 s lang kein Lebenszeichen und wurde beendet: eine Datei kann halb geschrieben sein: %2.</translation>
    </message>
    <message>
        <source>one of the files of this run</source>
        <translation>eine der Dateien dieses Laufs</translation>
    </message>
    <message>
        <source>Left behind by the stopped run (Corvane deleted nothing): %1</source>
        <translation>Vom angehaltenen Lauf zurückgelassen (Corvane hat nichts gelöscht): %1</translation>
    </message>
    <message>
        <source>Program finished.</source>
        <translation>Programm beendet.</translation>
    </message>
    <message>
        <source>Exit code %1.</source>
        <translation>Exit-Code %1.</translation>
    </message>
    <message>
        <source>The output is incomplete: only its first %1 bytes could be kept (%2).</source>
        <translation>Die Ausgabe ist unvollständig: nur ihre ersten %1 Bytes konnten aufbewahrt werden (%2).</translation>
    </message>
    <message>
        <source>1 error line</source>
        <translation>1 Fehlerzeile</translation>
    </message>
    <message numerus="yes">
        <source>%n error lines</source>
        <translation>
            <numerusform>%n Fehlerzeile</numerusform>
            <numerusform>%n Fehlerzeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 warning line</source>
        <translation>1 Warnungszeile</translation>
    </message>
    <message numerus="yes">
        <source>%n warning lines</source>
        <translation>
            <numerusform>%n Warnungszeile</numerusform>
            <numerusform>%n Warnungszeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 (F8 goes to the next one).</source>
        <translation>%1 und %2 (F8 springt zur nächsten).</translation>
    </message>
    <message>
        <source>%1 (F8 goes to the next one).</source>
        <translation>%1 (F8 springt zur nächsten).</translation>
    </message>
    <message numerus="yes">
        <source>Stopped after %1 of %n files.</source>
        <translation>
            <numerusform>Angehalten nach %1 von %n Datei.</numerusform>
            <numerusform>Angehalten nach %1 von %n Dateien.</numerusform>
        </translation>
    </message>
    <message>
        <source>Put back as it was from its backup after the stop: %1</source>
        <translation>Nach dem Anhalten unverändert aus der Sicherung zurückgeholt: %1</translation>
    </message>
</context>
<context>
    <name>StarterOffer</name>
    <message>
        <source>You have no parameter sets yet.

Begin with the starter catalogue (%1 sets and %2 presets)? You can change or delete them all later.</source>
        <translation>Sie haben noch keine Parametersätze.

Mit dem Startkatalog beginnen (%1 Parametersätze und %2 Vorgaben)? Sie können sie später alle ändern oder löschen.</translation>
    </message>
</context>
<context>
    <name>StopGuard</name>
    <message>
        <source>the tool showed no sign of work for %1 s after the stop and was killed; a file may be left half-written</source>
        <translation>das Werkzeug zeigte nach dem Anhalten %1 s lang kein Lebenszeichen und wurde beendet; eine Datei kann halb geschrieben sein</translation>
    </message>
    <message>
        <source>the tool showed no sign of work for %1 s after the stop and was killed; a file may be left half-written: %2</source>
        <translation>das Werkzeug zeigte nach dem Anhalten %1 s lang kein Lebenszeichen und wurde beendet; eine Datei kann halb geschrieben sein: %2</translation>
    </message>
    <message>
        <source>stopped: ExifTool finished the file in hand and left the files after it as they were</source>
        <translation>angehalten: ExifTool hat die laufende Datei fertig bearbeitet und die folgenden Dateien unverändert gelassen</translation>
    </message>
    <message>
        <source>left behind by the stopped run (not deleted): %1</source>
        <translation>vom angehaltenen Lauf zurückgelassen (nicht gelöscht): %1</translation>
    </message>
    <message>
        <source>put back as it was from its backup after the stop: %1</source>
        <translation>nach dem Anhalten unverändert aus der Sicherung zurückgeholt: %1</translation>
    </message>
</context>
<context>
    <name>ToolArguments</name>
    <message>
        <source>This run may write, so it runs without -j and shows no table. </source>
        <translation>Dieser Lauf kann schreiben, daher läuft er ohne -j und zeigt keine Tabelle. </translation>
    </message>
    <message>
        <source>This run prints a format of its own, so it runs without -j and shows no table. </source>
        <translation>Dieser Lauf gibt ein eigenes Format aus, daher läuft er ohne -j und zeigt keine Tabelle. </translation>
    </message>
    <message>
        <source>-j added for the Results table. </source>
        <translation>-j für die Ergebnistabelle hinzugefügt. </translation>
    </message>
</context>
<context>
    <name>ToolChoice</name>
    <message>
        <source>(none)</source>
        <translation>(keines)</translation>
    </message>
    <message>
        <source>This sets file names its own ExifTool:

%1

The one you chose is:

%2

Yes runs the sets file&apos;s tool, No runs yours, Cancel runs nothing. The answer holds for this sets file until Corvane ends.</source>
        <translation>Diese Sets-Datei nennt ein eigenes ExifTool:

%1

Das von Ihnen gewählte ist:

%2

„Ja“ startet das Werkzeug der Sets-Datei, „Nein“ Ihres, „Abbrechen“ keines. Die Antwort gilt für diese Sets-Datei, bis Corvane beendet wird.</translation>
    </message>
    <message>
        <source>Which ExifTool?</source>
        <translation>Welches ExifTool?</translation>
    </message>
    <message>
        <source>

This sets file names its own ExifTool (shown above). Run asks first whether to run it or yours: %1</source>
        <translation>

Diese Sets-Datei nennt ein eigenes ExifTool (oben gezeigt). „Ausführen“ fragt zuerst, ob dieses oder Ihres gestartet werden soll: %1</translation>
    </message>
</context>
<context>
    <name>UiText</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Sets files (*.sets);;All files (*)</source>
        <translation>Sets-Dateien (*.sets);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Argument files (*.args *.txt);;All files (*)</source>
        <translation>Argumentdateien (*.args *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 is saved, but no backup of the previous version could be kept as %2: %3.</source>
        <translation>%1 ist gespeichert, aber die vorige Fassung konnte nicht als %2 gesichert werden: %3.</translation>
    </message>
</context>
<context>
    <name>VeskUtils</name>
    <message>
        <source>it does not start: %1</source>
        <translation>es startet nicht: %1</translation>
    </message>
    <message>
        <source>it did not answer -ver within %1 seconds</source>
        <translation>es hat auf -ver nicht innerhalb von %1 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>it answered -ver with nothing (exit code %1)</source>
        <translation>es hat auf -ver nichts geantwortet (Exit-Code %1)</translation>
    </message>
    <message>
        <source>it answered -ver with &quot;%1&quot;, not a version number</source>
        <translation>es hat auf -ver mit „%1“ geantwortet, nicht mit einer Versionsnummer</translation>
    </message>
</context>
<context>
    <name>WritePreview</name>
    <message>
        <source>it reads a file from standard input (-)</source>
        <translation>sie liest eine Datei von der Standardeingabe (-)</translation>
    </message>
    <message>
        <source>it runs several commands (%1); preview each command as a run of its own</source>
        <translation>sie führt mehrere Befehle aus (%1); sehen Sie sich jeden Befehl als eigenen Lauf vorab an</translation>
    </message>
    <message>
        <source>it reads more arguments from %1, which the preview cannot see</source>
        <translation>sie liest weitere Argumente aus %1, die die Vorschau nicht sieht</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>einer Datei</translation>
    </message>
    <message>
        <source>it writes files of its own (%1), which the preview would have to write too</source>
        <translation>sie schreibt eigene Dateien (%1), die auch die Vorschau schreiben müsste</translation>
    </message>
    <message>
        <source>it deletes or puts back backup files (%1) and changes no tags</source>
        <translation>sie löscht Sicherungsdateien oder stellt sie wieder her (%1) und ändert keine Tags</translation>
    </message>
    <message>
        <source>it writes nothing, so nothing would change</source>
        <translation>sie schreibt nichts, also würde sich nichts ändern</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>no private folder for the copies: %1</source>
        <translation>kein privater Ordner für die Kopien: %1</translation>
    </message>
    <message>
        <source>the tags could not be read back: %1</source>
        <translation>die Tags konnten nicht zurückgelesen werden: %1</translation>
    </message>
    <message>
        <source>(file name)</source>
        <translation>(Dateiname)</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keiner)</translation>
    </message>
    <message>
        <source>(removed)</source>
        <translation>(entfernt)</translation>
    </message>
    <message>
        <source>Nothing to preview: %1.</source>
        <translation>Keine Vorschau: %1.</translation>
    </message>
    <message>
        <source>Nothing to preview: the run would take no files.</source>
        <translation>Keine Vorschau: der Lauf würde keine Dateien nehmen.</translation>
    </message>
    <message>
        <source>renamed: %1 -&gt; %2</source>
        <translation>umbenannt: %1 -&gt; %2</translation>
    </message>
    <message>
        <source>(COLLISION: that name is taken)</source>
        <translation>(KOLLISION: dieser Name ist vergeben)</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>no change</source>
        <translation>keine Änderung</translation>
    </message>
    <message>
        <source>... and %1 more file(s) not previewed (%2 in all).</source>
        <translation>... und %1 weitere Datei(en) ohne Vorschau (%2 insgesamt).</translation>
    </message>
    <message>
        <source>(new file; original kept)</source>
        <translation>(neue Datei; Original bleibt)</translation>
    </message>
    <message>
        <source>written as: %1 -&gt; %2 (the original stays)</source>
        <translation>geschrieben als: %1 -&gt; %2 (das Original bleibt)</translation>
    </message>
    <message>
        <source>%1 could not list the files: it ended unexpectedly</source>
        <translation>%1 konnte die Dateien nicht auflisten: es endete unerwartet</translation>
    </message>
</context>
<context>
    <name>corvane::TApplication</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
</context>
<context>
    <name>corvane::TArgumentFiles</name>
    <message>
        <source>Save as Argument File</source>
        <translation>Als Argumentdatei speichern</translation>
    </message>
    <message>
        <source>The parameters cannot be split into arguments: %1.</source>
        <translation>Die Parameter lassen sich nicht in Argumente zerlegen: %1.</translation>
    </message>
    <message>
        <source>ExifTool could not read argument %1 (%2) back from a file: %3.</source>
        <translation>ExifTool könnte Argument %1 (%2) nicht aus einer Datei zurücklesen: %3.</translation>
    </message>
    <message>
        <source>selection</source>
        <comment>a file name</comment>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>&amp;Save as Argument File...</source>
        <translation>Als A&amp;rgumentdatei speichern...</translation>
    </message>
</context>
<context>
    <name>corvane::TCatalogueList</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>New Set</source>
        <translation>Neuer Parametersatz</translation>
    </message>
    <message>
        <source>Edit Set</source>
        <translation>Parametersatz bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate Set</source>
        <translation>Parametersatz duplizieren</translation>
    </message>
    <message>
        <source>Delete Set</source>
        <translation>Parametersatz löschen</translation>
    </message>
    <message>
        <source>Please press OK to confirm deletion of set &quot;%1&quot;.<byte value="xd"/>
<byte value="xd"/>
Note: Deleting a set will also remove all references to it in your presets and current selection.</source>
        <translation>Bitte bestätigen Sie mit „OK“, dass der Parametersatz „%1“ gelöscht werden soll.<byte value="xd"/>
<byte value="xd"/>
Hinweis: Mit dem Parametersatz werden auch alle Verweise darauf aus Ihren Vorgaben und der aktuellen Auswahl entfernt.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Add to Selection</source>
        <translation>Zur Auswahl hinzufügen</translation>
    </message>
    <message>
        <source>Import Argument File</source>
        <translation>Argumentdatei importieren</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Argument %1 of %2 is not UTF-8 text.</source>
        <translation>Argument %1 von %2 ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>Argument %1 of %2 holds a line break, which a set&apos;s parameters cannot carry.</source>
        <translation>Argument %1 von %2 enthält einen Zeilenumbruch, den die Parameter eines Satzes nicht aufnehmen können.</translation>
    </message>
    <message>
        <source>From the argument file %1</source>
        <translation>Aus der Argumentdatei %1</translation>
    </message>
    <message>
        <source>Filter sets</source>
        <translation>Parametersätze filtern</translation>
    </message>
    <message>
        <source>Shows only the sets whose name or parameters hold this text; Escape clears it</source>
        <translation>Zeigt nur die Parametersätze, deren Name oder Parameter diesen Text enthalten; Esc leert das Feld</translation>
    </message>
    <message>
        <source>Edit Set - New Copy of &quot;%1&quot;</source>
        <translation>Parametersatz bearbeiten - neue Kopie von „%1“</translation>
    </message>
    <message>
        <source>Duplicate &quot;%1&quot; as &quot;%2&quot;</source>
        <translation>„%1“ als „%2“ duplizieren</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation>&amp;Duplizieren</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Import Argument &amp;File...</source>
        <translation>&amp;Argumentdatei importieren...</translation>
    </message>
</context>
<context>
    <name>corvane::TChangePreview</name>
    <message>
        <source>Show what the selected parameters would change in each file, writing nothing</source>
        <translation>Zeigt, was die gewählten Parameter an jeder Datei ändern würden, ohne etwas zu schreiben</translation>
    </message>
    <message>
        <source>Show what the selected parameters would change in a folder&apos;s files, writing nothing</source>
        <translation>Zeigt, was die gewählten Parameter an den Dateien eines Ordners ändern würden, ohne etwas zu schreiben</translation>
    </message>
    <message>
        <source>Select folder whose files you want to preview the changes for:</source>
        <translation>Wählen Sie den Ordner, für dessen Dateien Sie die Änderungen vorab sehen wollen:</translation>
    </message>
    <message>
        <source>Not previewed: %1.</source>
        <translation>Keine Vorschau: %1.</translation>
    </message>
    <message>
        <source>Previewing what this run would change (nothing is written; Stop ends it)...</source>
        <translation>Vorschau dessen, was dieser Lauf ändern würde (nichts wird geschrieben; Anhalten beendet sie)...</translation>
    </message>
    <message>
        <source>The preview was stopped. Nothing was written, and its copies are removed.</source>
        <translation>Die Vorschau wurde angehalten. Nichts wurde geschrieben, und ihre Kopien sind entfernt.</translation>
    </message>
    <message>
        <source>Stopped while counting the files to write; nothing was run.</source>
        <translation>Beim Zählen der zu schreibenden Dateien angehalten; nichts wurde ausgeführt.</translation>
    </message>
    <message>
        <source>Counting the files this run writes to (Stop ends it)...</source>
        <translation>Die Dateien, in die dieser Lauf schreibt, werden gezählt (Anhalten beendet das)...</translation>
    </message>
    <message>
        <source>Not run; nothing was written.</source>
        <translation>Nicht ausgeführt; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>Pr&amp;eview Changes...</source>
        <translation>&amp;Vorschau der Änderungen...</translation>
    </message>
    <message>
        <source>Preview Changes in &amp;Folder...</source>
        <translation>Vorschau der Änderungen &amp;in einem Ordner...</translation>
    </message>
</context>
<context>
    <name>corvane::TConsoleBox</name>
    <message>
        <source>(%1 of earlier output not shown)</source>
        <translation>(%1 frühere Ausgabe nicht angezeigt)</translation>
    </message>
    <message>
        <source>(%1 of earlier output not shown; %2 in all)</source>
        <translation>(%1 frühere Ausgabe nicht angezeigt; %2 insgesamt)</translation>
    </message>
</context>
<context>
    <name>corvane::TConsoleFind</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find Previous (Shift+F3)</source>
        <translation>Vorheriges suchen (Umschalt+F3)</translation>
    </message>
    <message>
        <source>Find Next (F3)</source>
        <translation>Nächstes suchen (F3)</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Schließen (Esc)</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
</context>
<context>
    <name>corvane::TConsolePart</name>
    <message>
        <source>See Help menu for program documentation.</source>
        <translation>Die Programmdokumentation finden Sie im Menü „Hilfe“.</translation>
    </message>
    <message>
        <source>Find in the console</source>
        <translation>In der Konsole suchen</translation>
    </message>
    <message>
        <source>Save what the tool printed in its last run</source>
        <translation>Speichern, was das Werkzeug in seinem letzten Lauf ausgegeben hat</translation>
    </message>
    <message>
        <source>Copy what the tool printed in its last run</source>
        <translation>Kopieren, was das Werkzeug in seinem letzten Lauf ausgegeben hat</translation>
    </message>
    <message>
        <source>&amp;Console</source>
        <translation>&amp;Konsole</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>ExifTool output</source>
        <comment>a file name</comment>
        <translation>ExifTool-Ausgabe</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The output is too large for the clipboard. Use Save Output As... to keep it.</source>
        <translation>Die Ausgabe ist für die Zwischenablage zu groß. Mit „Ausgabe speichern unter...“ können Sie sie aufbewahren.</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find Pre&amp;vious</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <source>Next &amp;Error or Warning</source>
        <translation>&amp;Nächster Fehler oder nächste Warnung</translation>
    </message>
    <message>
        <source>&amp;Previous Error or Warning</source>
        <translation>&amp;Vorheriger Fehler oder vorherige Warnung</translation>
    </message>
    <message>
        <source>&amp;Save Output As...</source>
        <translation>Ausgabe speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Copy &amp;Output</source>
        <translation>Ausgabe k&amp;opieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Copy &amp;Output of the Last Run</source>
        <translation>Ausgabe des letzten Laufs k&amp;opieren</translation>
    </message>
    <message>
        <source>&amp;Save Output of the Last Run As...</source>
        <translation>Ausgabe des letzten Laufs speichern &amp;unter...</translation>
    </message>
</context>
<context>
    <name>corvane::TDocumentController</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <comment>the step taken back</comment>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <comment>the step done again</comment>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Corvane - %1</source>
        <comment>the window&apos;s title</comment>
        <translation>Corvane - %1</translation>
    </message>
    <message>
        <source>%1 (read-only)</source>
        <comment>the window&apos;s title</comment>
        <translation>%1 (schreibgeschützt)</translation>
    </message>
    <message>
        <source>%1 is open in %2.

That computer may still be using it. Open it read-only (Corvane then does not save it), or take it over if that Corvane is no longer running?</source>
        <translation>%1 ist in %2 geöffnet.

Dieser Computer verwendet die Datei möglicherweise noch. Schreibgeschützt öffnen (Corvane speichert sie dann nicht) oder übernehmen, falls jenes Corvane nicht mehr läuft?</translation>
    </message>
    <message>
        <source>Open Read-Only</source>
        <translation>Schreibgeschützt öffnen</translation>
    </message>
    <message>
        <source>Take Over</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 is still held by %2; it is open read-only.</source>
        <translation>%1 wird noch von %2 gehalten; die Datei ist schreibgeschützt geöffnet.</translation>
    </message>
    <message>
        <source>%1 is open in %2.

Open it read-only? Corvane then does not save it.</source>
        <translation>%1 ist in %2 geöffnet.

Schreibgeschützt öffnen? Corvane speichert die Datei dann nicht.</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <comment>a file and what is wrong with it</comment>
        <translation>%1 %2.</translation>
    </message>
    <message>
        <source>Open Backup</source>
        <translation>Sicherung öffnen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>it is open read-only</source>
        <translation>es ist schreibgeschützt geöffnet</translation>
    </message>
    <message>
        <source>%1 has changed on disk since Corvane opened or last saved it.

Overwrite it (what is there now is kept as %1.bak), save the document as another file, or cancel?</source>
        <translation>%1 wurde auf dem Datenträger geändert, seit Corvane die Datei geöffnet oder zuletzt gespeichert hat.

Überschreiben (der jetzige Inhalt wird als %1.bak aufbewahrt), das Dokument als andere Datei speichern oder abbrechen?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Save As Another File...</source>
        <translation>Als andere Datei speichern...</translation>
    </message>
    <message>
        <source>it could not be written</source>
        <translation>sie konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The damaged original of %1 is kept as %2.</source>
        <translation>Das beschädigte Original von %1 wird als %2 aufbewahrt.</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2.</source>
        <translation>%1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Corvane could not save %1: %2.

Close without saving? The changes since the last save are then lost.</source>
        <translation>Corvane konnte %1 nicht speichern: %2.

Ohne Speichern schließen? Die Änderungen seit dem letzten Speichern gehen dann verloren.</translation>
    </message>
    <message>
        <source>Corvane could not save %1: %2.

The settings could not be saved either: %3

Close without saving? The changes since the last save are then lost.</source>
        <translation>Corvane konnte %1 nicht speichern: %2.

Auch die Einstellungen konnten nicht gespeichert werden: %3

Ohne Speichern schließen? Die Änderungen seit dem letzten Speichern gehen dann verloren.</translation>
    </message>
    <message>
        <source>The settings could not be saved, so the window&apos;s place and the options of this session are not kept. %1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden; Fensterposition und Optionen dieser Sitzung bleiben daher nicht erhalten. %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>%1 is open read-only, so Corvane does not save over it.

Save the document as another file?</source>
        <translation>%1 ist schreibgeschützt geöffnet, daher überschreibt Corvane die Datei nicht.

Das Dokument als andere Datei speichern?</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>%1 is open read-only, and the changes made to it are not saved.

Save them as another file before closing?</source>
        <translation>%1 ist schreibgeschützt geöffnet, und die Änderungen daran sind nicht gespeichert.

Sie vor dem Schließen als andere Datei speichern?</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Nicht speichern</translation>
    </message>
    <message>
        <source>%1 %2.

Its backup %3 is a whole sets file, as it was one save earlier: %5 set(s) and %6 preset(s). Open the backup instead, edit the damaged document anyway, open it read-only, or cancel and leave the file as it is? Corvane keeps the damaged original as %4 before it first saves over it.</source>
        <translation>%1 %2.

Ihre Sicherung %3 ist eine vollständige Sets-Datei mit dem Stand eine Speicherung zuvor: %5 Parametersatz/-sätze und %6 Vorgabe(n). Stattdessen die Sicherung öffnen, das beschädigte Dokument trotzdem bearbeiten, es schreibgeschützt öffnen oder abbrechen und die Datei lassen, wie sie ist? Corvane bewahrt das beschädigte Original als %4 auf, bevor es die Datei zum ersten Mal überschreibt.</translation>
    </message>
    <message>
        <source>%1 %2.

Corvane keeps the original as %3 before it first saves over it. Edit the document anyway, open it read-only, or cancel and leave the file as it is?</source>
        <translation>%1 %2.

Corvane bewahrt das Original als %3 auf, bevor es die Datei zum ersten Mal überschreibt. Das Dokument trotzdem bearbeiten, schreibgeschützt öffnen oder abbrechen und die Datei lassen, wie sie ist?</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
</context>
<context>
    <name>corvane::TDocumentFiles</name>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>%1 does not exist.

Start a new, empty document under this name? It is written at the first save.</source>
        <translation>%1 existiert nicht.

Ein neues, leeres Dokument unter diesem Namen beginnen? Es wird beim ersten Speichern geschrieben.</translation>
    </message>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 ist ein Ordner.</translation>
    </message>
    <message>
        <source>Corvane could not save %1: %2.

Open %3 without saving? The changes since the last save are then lost.</source>
        <translation>Corvane konnte %1 nicht speichern: %2.

%3 ohne Speichern öffnen? Die Änderungen seit dem letzten Speichern gehen dann verloren.</translation>
    </message>
    <message>
        <source>%1 is open read-only and has changes that are not saved.

Save them as another file before %2 is opened?</source>
        <translation>%1 ist schreibgeschützt geöffnet und hat ungespeicherte Änderungen.

Diese als andere Datei speichern, bevor %2 geöffnet wird?</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved.

Save them before %2 is opened?</source>
        <translation>%1 hat ungespeicherte Änderungen.

Diese speichern, bevor %2 geöffnet wird?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Nicht speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2.</source>
        <translation>%1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>it could not be written</source>
        <translation>sie konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Corvane - %1</source>
        <comment>the window&apos;s title</comment>
        <translation>Corvane - %1</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Recent Files</source>
        <translation>&amp;Zuletzt verwendete Dateien</translation>
    </message>
    <message>
        <source>&amp;Clear Recent</source>
        <translation>Liste &amp;leeren</translation>
    </message>
</context>
<context>
    <name>corvane::TExportDialog</name>
    <message>
        <source>&quot;%1&quot;</source>
        <comment>a name quoted in a list</comment>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the names of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Everything: all sets and all presets</source>
        <translation>Alles: alle Parametersätze und alle Vorgaben</translation>
    </message>
    <message>
        <source>Presets (with the sets they use):</source>
        <translation>Vorgaben (mit den Parametersätzen, die sie verwenden):</translation>
    </message>
    <message>
        <source>Sets:</source>
        <translation>Parametersätze:</translation>
    </message>
    <message>
        <source>Also the current selection</source>
        <translation>Auch die aktuelle Auswahl</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>Some of what %1 holds is in your document already, with other content:</source>
        <translation>Einiges von dem, was %1 enthält, ist mit anderem Inhalt schon in Ihrem Dokument:</translation>
    </message>
    <message>
        <source>1 set: %1</source>
        <translation>1 Parametersatz: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n sets: %1</source>
        <translation>
            <numerusform>%n Parametersatz: %1</numerusform>
            <numerusform>%n Parametersätze: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>1 preset: %1</source>
        <translation>1 Vorgabe: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n presets: %1</source>
        <translation>
            <numerusform>%n Vorgabe: %1</numerusform>
            <numerusform>%n Vorgaben: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep both (the imported ones get a number, such as &quot;Name (2)&quot;), replace yours with the imported ones, or skip them? The answer holds for all of them.</source>
        <translation>Beide behalten (die importierten erhalten eine Nummer, etwa „Name (2)“), Ihre durch die importierten ersetzen oder diese überspringen? Die Antwort gilt für alle.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <comment>a set&apos;s name and its Perl code</comment>
        <translation>„%1“: %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Some sets in %1 have ExifTool run Perl code, which can do anything your account can:

%2

Import them only if you trust where the file comes from.</source>
        <translation>Einige Parametersätze in %1 lassen ExifTool Perl-Code ausführen, der alles kann, was Ihr Benutzerkonto kann:

%2

Importieren Sie sie nur, wenn Sie der Herkunft der Datei vertrauen.</translation>
    </message>
    <message numerus="yes">
        <source>%n added</source>
        <translation>
            <numerusform>%n hinzugefügt</numerusform>
            <numerusform>%n hinzugefügt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n replaced</source>
        <translation>
            <numerusform>%n ersetzt</numerusform>
            <numerusform>%n ersetzt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n übersprungen</numerusform>
            <numerusform>%n übersprungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n schon vorhanden</numerusform>
            <numerusform>%n schon vorhanden</numerusform>
        </translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Imported from %1.

Sets: %2
Presets: %3</source>
        <translation>Aus %1 importiert.

Parametersätze: %2
Vorgaben: %3</translation>
    </message>
</context>
<context>
    <name>corvane::THistoryView</name>
    <message>
        <source>Run History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Run Again</source>
        <translation>Erneut ausführen</translation>
    </message>
    <message>
        <source>Run Again on Failed Files</source>
        <translation>Für fehlgeschlagene Dateien erneut ausführen</translation>
    </message>
    <message>
        <source>Copy Command</source>
        <translation>Befehl kopieren</translation>
    </message>
    <message>
        <source>Save as Argument File...</source>
        <translation>Als Argumentdatei speichern...</translation>
    </message>
    <message>
        <source>Undo This Run...</source>
        <translation>Diesen Lauf rückgängig machen...</translation>
    </message>
    <message>
        <source>Delete Backups of This Run...</source>
        <translation>Sicherungen dieses Laufs löschen...</translation>
    </message>
    <message>
        <source>Filter: a preset, a set, an argument, a file name...</source>
        <translation>Filter: eine Vorgabe, ein Parametersatz, ein Argument, ein Dateiname...</translation>
    </message>
    <message>
        <source>Run %1, %2, from the window</source>
        <translation>Lauf %1, %2, aus dem Fenster</translation>
    </message>
    <message>
        <source>Run %1, %2, from the command line</source>
        <translation>Lauf %1, %2, von der Befehlszeile</translation>
    </message>
    <message>
        <source>Run %1, %2, from the %3</source>
        <translation>Lauf %1, %2, Quelle: %3</translation>
    </message>
    <message>
        <source>, again of run %1</source>
        <translation>, Wiederholung von Lauf %1</translation>
    </message>
    <message>
        <source>Outcome: %1</source>
        <translation>Ergebnis: %1</translation>
    </message>
    <message>
        <source>Command: %1</source>
        <translation>Befehl: %1</translation>
    </message>
    <message>
        <source>Tool: %1</source>
        <translation>Werkzeug: %1</translation>
    </message>
    <message>
        <source>Tool: %1 (ExifTool %2)</source>
        <translation>Werkzeug: %1 (ExifTool %2)</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>Ordner: %1</translation>
    </message>
    <message>
        <source>No backups kept (-overwrite_original).</source>
        <translation>Keine Sicherungen angelegt (-overwrite_original).</translation>
    </message>
    <message>
        <source>Files and folders given (%1):
%2</source>
        <translation>Übergebene Dateien und Ordner (%1):
%2</translation>
    </message>
    <message>
        <source>Written (%1):
%2</source>
        <translation>Geschrieben (%1):
%2</translation>
    </message>
    <message>
        <source>%1 (renamed or moved from %2)</source>
        <translation>%1 (umbenannt oder verschoben von %2)</translation>
    </message>
    <message>
        <source>%1 (new, made from %2)</source>
        <translation>%1 (neu, erstellt aus %2)</translation>
    </message>
    <message>
        <source>Failed (%1):
%2</source>
        <translation>Fehlgeschlagen (%1):
%2</translation>
    </message>
    <message>
        <source>Unchanged (%1):
%2</source>
        <translation>Unverändert (%1):
%2</translation>
    </message>
    <message>
        <source>Not matching -if (%1):
%2</source>
        <translation>Nicht passend zu -if (%1):
%2</translation>
    </message>
    <message>
        <source>Output (%1 bytes):</source>
        <translation>Ausgabe (%1 Bytes):</translation>
    </message>
    <message>
        <source>Save as Argument File</source>
        <translation>Als Argumentdatei speichern</translation>
    </message>
    <message>
        <source>ExifTool could not read argument %1 back from a file: %2.</source>
        <translation>ExifTool könnte Argument %1 nicht aus einer Datei zurücklesen: %2.</translation>
    </message>
    <message>
        <source>/run-%1.args</source>
        <comment>a file name</comment>
        <translation>/Lauf-%1.args</translation>
    </message>
    <message>
        <source>Argument files (*.args);;All files (*)</source>
        <translation>Argumentdateien (*.args);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Undo This Run</source>
        <translation>Diesen Lauf rückgängig machen</translation>
    </message>
    <message>
        <source>Run %1 was not undone: %2.</source>
        <translation>Lauf %1 wurde nicht rückgängig gemacht: %2.</translation>
    </message>
    <message>
        <source>%1 was left as it is: %2.</source>
        <translation>%1 blieb unverändert: %2.</translation>
    </message>
    <message>
        <source>Delete Backups of This Run</source>
        <translation>Sicherungen dieses Laufs löschen</translation>
    </message>
    <message>
        <source>Delete the backups (_original) that run %1 made? The run can then no longer be undone.</source>
        <translation>Die Sicherungen (_original) löschen, die Lauf %1 angelegt hat? Der Lauf kann danach nicht mehr rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>No backups deleted: %1.</source>
        <translation>Keine Sicherungen gelöscht: %1.</translation>
    </message>
    <message>
        <source>Kept %1.</source>
        <translation>Behalten: %1.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <comment>a file and how it was put back</comment>
        <translation>%1: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files put back as they were before run %2.</source>
        <translation>
            <numerusform>%1 von %n Datei in den Zustand vor Lauf %2 zurückversetzt.</numerusform>
            <numerusform>%1 von %n Dateien in den Zustand vor Lauf %2 zurückversetzt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n backups deleted, %1 freed.</source>
        <translation>
            <numerusform>%n Sicherung gelöscht, %1 freigegeben.</numerusform>
            <numerusform>%n Sicherungen gelöscht, %1 freigegeben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Put back what this run wrote</source>
        <translation>Zurückspielen, was dieser Lauf geschrieben hat</translation>
    </message>
    <message>
        <source>This run kept no backups (it ran with -overwrite_original), so there is nothing to put back.</source>
        <translation>Dieser Lauf hat keine Sicherungen behalten (er lief mit -overwrite_original), daher gibt es nichts zurückzuspielen.</translation>
    </message>
    <message numerus="yes">
        <source>put back %n files from the backups ExifTool kept</source>
        <translation>
            <numerusform>%n Datei aus den Sicherungen von ExifTool zurückspielen</numerusform>
            <numerusform>%n Dateien aus den Sicherungen von ExifTool zurückspielen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>move %n renamed or moved files back</source>
        <translation>
            <numerusform>%n umbenannte oder verschobene Datei zurückverschieben</numerusform>
            <numerusform>%n umbenannte oder verschobene Dateien zurückverschieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>remove %n files the run made</source>
        <translation>
            <numerusform>%n vom Lauf erzeugte Datei entfernen</numerusform>
            <numerusform>%n vom Lauf erzeugte Dateien entfernen</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo run %1?</source>
        <translation>Lauf %1 rückgängig machen?</translation>
    </message>
    <message>
        <source>A file changed since the run is left as it is.</source>
        <translation>Eine seit dem Lauf geänderte Datei bleibt, wie sie ist.</translation>
    </message>
</context>
<context>
    <name>corvane::TKeptExifTool</name>
    <message>
        <source>Unable to make a channel for the commands: %1</source>
        <translation>Der Kanal für die Befehle kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>Unable to open the channel for the commands: %1</source>
        <translation>Der Kanal für die Befehle kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>An argument cannot be passed to a kept ExifTool</source>
        <translation>Ein Argument kann nicht an ein weiterlaufendes ExifTool übergeben werden</translation>
    </message>
    <message>
        <source>Unable to create a file for the output: %1</source>
        <translation>Die Datei für die Ausgabe kann nicht angelegt werden: %1</translation>
    </message>
</context>
<context>
    <name>corvane::TMassWriteQuestion</name>
    <message>
        <source>Write to Many Files?</source>
        <translation>In viele Dateien schreiben?</translation>
    </message>
    <message>
        <source>ExifTool keeps a copy of each original as NAME_original.</source>
        <translation>ExifTool behält von jedem Original eine Kopie als NAME_original.</translation>
    </message>
    <message>
        <source>No backups are kept: the originals are overwritten.</source>
        <translation>Es werden keine Sicherungen behalten: die Originale werden überschrieben.</translation>
    </message>
    <message>
        <source>Don&apos;t ask again for this preset</source>
        <translation>Für diese Vorgabe nicht mehr fragen</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preview shows what would change in the first %1 files without writing anything.</source>
        <translation>Vorschau zeigt, was sich an den ersten %1 Dateien ändern würde, ohne etwas zu schreiben.</translation>
    </message>
    <message>
        <source>Preview shows what would change in each file without writing anything.</source>
        <translation>Vorschau zeigt, was sich an jeder Datei ändern würde, ohne etwas zu schreiben.</translation>
    </message>
    <message>
        <source>This run writes to %1 in %2.
%3</source>
        <comment>the files and the folders they are in</comment>
        <translation>Dieser Lauf schreibt in %1 in %2.
%3</translation>
    </message>
    <message numerus="yes">
        <source>%Ln file(s)</source>
        <translation>
            <numerusform>%Ln Datei</numerusform>
            <numerusform>%Ln Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s)</source>
        <translation>
            <numerusform>%Ln Ordner</numerusform>
            <numerusform>%Ln Ordnern</numerusform>
        </translation>
    </message>
    <message>
        <source>Don&apos;t ask again for these sets</source>
        <translation>Für diese Parametersätze nicht mehr fragen</translation>
    </message>
</context>
<context>
    <name>corvane::TOptionsMenu</name>
    <message>
        <source>Captured runs show how far ExifTool is, file by file</source>
        <translation>Erfasste Läufe zeigen Datei für Datei, wie weit ExifTool ist</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Program files (*.exe);;All files (*.*)</source>
        <translation>Programme (*.exe);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>ExifTool Location</source>
        <translation>ExifTool-Speicherort</translation>
    </message>
    <message>
        <source>ExifTool %1

%2</source>
        <translation>ExifTool %1

%2</translation>
    </message>
    <message>
        <source>%1

is not ExifTool: %2.

Use it all the same?</source>
        <translation>%1

ist kein ExifTool: %2.

Trotzdem verwenden?</translation>
    </message>
    <message>
        <source>A run on %1 files or more is shared among this many ExifTool processes</source>
        <translation>Ein Lauf über %1 oder mehr Dateien wird auf so viele ExifTool-Prozesse verteilt</translation>
    </message>
    <message>
        <source>A run that writes to more files than this asks first; 0 never asks</source>
        <translation>Ein Lauf, der in mehr Dateien als diese Zahl schreibt, fragt zuerst; 0 fragt nie</translation>
    </message>
    <message>
        <source>Ask Before Writing</source>
        <translation>Vor dem Schreiben fragen</translation>
    </message>
    <message>
        <source>Ask before a run writes to more files than (0: never ask):</source>
        <translation>Fragen, bevor ein Lauf in mehr Dateien schreibt als (0: nie fragen):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no number of files: give 0 or more.</source>
        <translation>„%1“ ist keine Anzahl von Dateien: geben Sie 0 oder mehr an.</translation>
    </message>
    <message>
        <source>&amp;ExifTool Location...</source>
        <translation>&amp;ExifTool-Speicherort...</translation>
    </message>
    <message>
        <source>&amp;Capture Console Output</source>
        <translation>&amp;Konsolenausgabe erfassen</translation>
    </message>
    <message>
        <source>Show &amp;Progress</source>
        <translation>&amp;Fortschritt anzeigen</translation>
    </message>
    <message>
        <source>&amp;Keep ExifTool Running</source>
        <translation>ExifTool &amp;weiterlaufen lassen</translation>
    </message>
    <message>
        <source>Ask Before &amp;Writing to More Than...</source>
        <translation>Fragen, &amp;bevor in mehr als ... geschrieben wird</translation>
    </message>
    <message>
        <source>&amp;Save Sets On Exit</source>
        <translation>Parametersätze beim Beenden &amp;speichern</translation>
    </message>
    <message>
        <source>Parallel &amp;Runs</source>
        <translation>&amp;Parallele Läufe</translation>
    </message>
    <message>
        <source>&amp;Auto (one per core: %1)</source>
        <translation>&amp;Automatisch (einer je Kern: %1)</translation>
    </message>
    <message>
        <source>&amp;1 (one ExifTool process)</source>
        <translation>&amp;1 (ein ExifTool-Prozess)</translation>
    </message>
    <message>
        <source>Ask Before &amp;Writing to More Than %1 Files...</source>
        <translation>Fragen, &amp;bevor in mehr als %1 Dateien geschrieben wird...</translation>
    </message>
    <message>
        <source>Ask Before &amp;Writing to Many Files (Off)...</source>
        <translation>Fragen, &amp;bevor in viele Dateien geschrieben wird (aus)...</translation>
    </message>
</context>
<context>
    <name>corvane::TPresetsList</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>New Preset</source>
        <translation>Neue Vorgabe</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Vorgabe löschen</translation>
    </message>
    <message>
        <source>Load Preset</source>
        <translation>Vorgabe laden</translation>
    </message>
    <message>
        <source>Update Preset</source>
        <translation>Vorgabe aktualisieren</translation>
    </message>
    <message>
        <source>Load the preset and run it</source>
        <translation>Vorgabe laden und ausführen</translation>
    </message>
    <message>
        <source>Rename Preset</source>
        <translation>Vorgabe umbenennen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Preset</source>
        <comment>the name of a preset given none</comment>
        <translation>Vorgabe</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>Move Preset Up</source>
        <translation>Vorgabe nach oben verschieben</translation>
    </message>
    <message>
        <source>Move Preset Down</source>
        <translation>Vorgabe nach unten verschieben</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Lö&amp;schen</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Laden</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>Rena&amp;me...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
</context>
<context>
    <name>corvane::TResultsColumnsForm</name>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>corvane::TResultsView</name>
    <message>
        <source>Filter rows</source>
        <translation>Zeilen filtern</translation>
    </message>
    <message>
        <source>Copy the selected cells for a spreadsheet</source>
        <translation>Die ausgewählten Zellen für eine Tabellenkalkulation kopieren</translation>
    </message>
    <message>
        <source>Save the table as CSV or JSON</source>
        <translation>Die Tabelle als CSV oder JSON speichern</translation>
    </message>
    <message>
        <source>Choose and order the columns</source>
        <translation>Spalten auswählen und anordnen</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s)</source>
        <translation>
            <numerusform>%1 von %n Datei</numerusform>
            <numerusform>%1 von %n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s), reading...</source>
        <translation>
            <numerusform>%n Datei, wird gelesen...</numerusform>
            <numerusform>%n Dateien, werden gelesen...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s), reading...</source>
        <translation>
            <numerusform>%1 von %n Datei, wird gelesen...</numerusform>
            <numerusform>%1 von %n Dateien, werden gelesen...</numerusform>
        </translation>
    </message>
    <message>
        <source>%1. %2</source>
        <comment>the files shown, then a problem</comment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>ExifTool results</source>
        <comment>a file name</comment>
        <translation>ExifTool-Ergebnisse</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;JSON files (*.json)</source>
        <translation>CSV-Dateien (*.csv);;JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>All tags</source>
        <translation>Alle Tags</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Save Table As...</source>
        <translation>Tabelle speichern &amp;unter...</translation>
    </message>
    <message>
        <source>C&amp;olumns...</source>
        <translation>&amp;Spalten...</translation>
    </message>
    <message>
        <source>&amp;All Tags of the File</source>
        <translation>&amp;Alle Tags der Datei</translation>
    </message>
</context>
<context>
    <name>corvane::TRunController</name>
    <message>
        <source>Cannot be run: %1.</source>
        <translation>Nicht ausführbar: %1.</translation>
    </message>
    <message>
        <source>Arguments: none.</source>
        <translation>Argumente: keine.</translation>
    </message>
    <message>
        <source>Arguments (%1), one per line between [ and ]:
%2</source>
        <translation>Argumente (%1), eines je Zeile zwischen [ und ]:
%2</translation>
    </message>
    <message>
        <source>
ExifTool was given no files: drop photos or folders on the window, or use Choose Files &amp; Run... or Browse Folder &amp; Run... in the Run menu.</source>
        <translation>
ExifTool wurden keine Dateien übergeben: Ziehen Sie Fotos oder Ordner auf das Fenster, oder verwenden Sie „Dateien wählen &amp; ausführen...“ oder „Ordner wählen &amp; ausführen...“ im Menü „Ausführen“.</translation>
    </message>
    <message>
        <source>Run With Selected Parameters</source>
        <translation>Mit den ausgewählten Parametern ausführen</translation>
    </message>
    <message>
        <source>Preview Parameters</source>
        <translation>Vorschau der Parameter</translation>
    </message>
    <message>
        <source>Stop the running program</source>
        <translation>Das laufende Programm anhalten</translation>
    </message>
    <message>
        <source>Read runs without JSON or CSV output get -j and fill the Results table</source>
        <translation>Lesende Läufe ohne JSON- oder CSV-Ausgabe erhalten -j und füllen die Ergebnistabelle</translation>
    </message>
    <message>
        <source>Past runs: run again, undo</source>
        <translation>Frühere Läufe: erneut ausführen, rückgängig machen</translation>
    </message>
    <message>
        <source>Select location of %1 under Options menu, then try again.

You can also put %1 to the same folder as Corvane.</source>
        <translation>Wählen Sie den Speicherort von %1 im Menü „Optionen“ und versuchen Sie es dann erneut.

Sie können %1 auch in denselben Ordner wie Corvane legen.</translation>
    </message>
    <message>
        <source>Not started: %1.</source>
        <translation>Nicht gestartet: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) passed through an argument file. </source>
        <translation>
            <numerusform>%n Name über eine Argumentdatei übergeben. </numerusform>
            <numerusform>%n Namen über eine Argumentdatei übergeben. </numerusform>
        </translation>
    </message>
    <message>
        <source>Starting program...</source>
        <translation>Programm wird gestartet...</translation>
    </message>
    <message>
        <source>Launch failed (%1)</source>
        <translation>Start fehlgeschlagen (%1)</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be passed exactly: its name is not valid UTF-8, and the folder picker changed it; drop the folder on the window instead</source>
        <translation>der Ordner „%1“ kann nicht genau übergeben werden: sein Name ist kein gültiges UTF-8, und die Ordnerauswahl hat ihn verändert; ziehen Sie den Ordner stattdessen auf das Fenster</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>keine Dateien</translation>
    </message>
    <message>
        <source>the folder %1</source>
        <translation>Ordner %1</translation>
    </message>
    <message>
        <source>the file %1</source>
        <translation>Datei %1</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>1 folder</source>
        <translation>1 Ordner</translation>
    </message>
    <message numerus="yes">
        <source>%n folders</source>
        <translation>
            <numerusform>%n Ordner</numerusform>
            <numerusform>%n Ordner</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>files and folders</comment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>files in a folder</comment>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>%1 in %2 and %3</source>
        <comment>files in a folder and in others</comment>
        <translation>%1 in %2 und %3</translation>
    </message>
    <message>
        <source>1 other folder</source>
        <translation>1 weiteren Ordner</translation>
    </message>
    <message numerus="yes">
        <source>%n other folders</source>
        <translation>
            <numerusform>%n weiteren Ordner</numerusform>
            <numerusform>%n weiteren Ordnern</numerusform>
        </translation>
    </message>
    <message>
        <source>Run without Capture Console Output: its output went to the terminal Corvane was started from and is not kept.</source>
        <translation>Lauf ohne „Konsolenausgabe erfassen“: seine Ausgabe ging an das Terminal, aus dem Corvane gestartet wurde, und wird nicht aufbewahrt.</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>Run &amp;Without Parameters</source>
        <translation>&amp;Ohne Parameter ausführen</translation>
    </message>
    <message>
        <source>&amp;Preview Parameters</source>
        <translation>Vorschau der &amp;Parameter</translation>
    </message>
    <message>
        <source>Preview Full Command &amp;Line</source>
        <translation>Vorschau der ganzen &amp;Befehlszeile</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>A&amp;nhalten</translation>
    </message>
    <message>
        <source>Show Results as &amp;Table</source>
        <translation>Ergebnisse als &amp;Tabelle zeigen</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>Ver&amp;lauf...</translation>
    </message>
</context>
<context>
    <name>corvane::TRunProgress</name>
    <message>
        <source>1 more run waits; Stop cancels it.</source>
        <translation>1 weiterer Lauf wartet; „Anhalten“ bricht ihn ab.</translation>
    </message>
    <message numerus="yes">
        <source>%n more runs wait; Stop cancels them.</source>
        <translation>
            <numerusform>%n weiterer Lauf wartet; „Anhalten“ bricht ihn ab.</numerusform>
            <numerusform>%n weitere Läufe warten; „Anhalten“ bricht sie ab.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>%1 vergangen</translation>
    </message>
    <message>
        <source>%1 elapsed, estimating time left</source>
        <translation>%1 vergangen, Restzeit wird geschätzt</translation>
    </message>
    <message>
        <source>%1 elapsed, about %2 left</source>
        <translation>%1 vergangen, noch etwa %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files</source>
        <translation>
            <numerusform>%1 von %n Datei</numerusform>
            <numerusform>%1 von %n Dateien</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TRunTargets</name>
    <message>
        <source>Run with the selected parameters on files you choose</source>
        <translation>Mit den ausgewählten Parametern für Dateien Ihrer Wahl ausführen</translation>
    </message>
    <message>
        <source>Run the selected parameters on the files or folder of the last run</source>
        <translation>Die ausgewählten Parameter für die Dateien oder den Ordner des letzten Laufs ausführen</translation>
    </message>
    <message>
        <source>Select folder that contains files you want to process with ExifTool:</source>
        <translation>Wählen Sie den Ordner mit den Dateien, die Sie mit ExifTool bearbeiten möchten:</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) dropped. </source>
        <translation>
            <numerusform>%n Element abgelegt. </numerusform>
            <numerusform>%n Elemente abgelegt. </numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Browse Folder &amp;&amp; Run...</source>
        <translation>Ordner &amp;wählen &amp;&amp; ausführen...</translation>
    </message>
    <message>
        <source>&amp;Choose Files &amp;&amp; Run...</source>
        <translation>&amp;Dateien wählen &amp;&amp; ausführen...</translation>
    </message>
    <message>
        <source>Run &amp;Again on the Same Files</source>
        <translation>Für dieselben Dateien &amp;erneut ausführen</translation>
    </message>
</context>
<context>
    <name>corvane::TSelectionList</name>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Auswahl leeren</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove from Selection</source>
        <translation>Aus der Auswahl entfernen</translation>
    </message>
    <message>
        <source>Move Selected Set Up</source>
        <translation>Ausgewählten Parametersatz nach oben verschieben</translation>
    </message>
    <message>
        <source>Move Selected Set Down</source>
        <translation>Ausgewählten Parametersatz nach unten verschieben</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
</context>
<context>
    <name>corvane::TSharing</name>
    <message>
        <source>Exported</source>
        <translation>Exportiert</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>An export cannot replace the document that is open. Please choose another file.</source>
        <translation>Ein Export kann das geöffnete Dokument nicht ersetzen. Bitte wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>%1 is open in %2. Please choose another file.</source>
        <translation>%1 ist in %2 geöffnet. Bitte wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>holds no sets</source>
        <translation>enthält keine Parametersätze</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <comment>a file and what is wrong with it</comment>
        <translation>%1 %2.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Keep Both</source>
        <translation>Beide behalten</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Import</source>
        <comment>the step Undo takes back</comment>
        <translation>Import</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
</context>
<context>
    <name>corvane::TShortcutsDialog</name>
    <message>
        <source>%1 &gt; %2</source>
        <comment>a menu and its submenu</comment>
        <translation>%1 &gt; %2</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Wo</translation>
    </message>
    <message>
        <source>%1 menu</source>
        <translation>Menü „%1“</translation>
    </message>
    <message>
        <source>In a list</source>
        <translation>In einer Liste</translation>
    </message>
    <message>
        <source>Enter</source>
        <comment>a key</comment>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Del</source>
        <comment>a key</comment>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Move the entry up or down</source>
        <translation>Eintrag nach oben oder unten verschieben</translation>
    </message>
    <message>
        <source>Ctrl+Up, Ctrl+Down</source>
        <comment>keys</comment>
        <translation>Strg+Nach oben, Strg+Nach unten</translation>
    </message>
    <message>
        <source>Edit the set</source>
        <translation>Parametersatz bearbeiten</translation>
    </message>
    <message>
        <source>The row&apos;s menu</source>
        <translation>Menü der Zeile</translation>
    </message>
    <message>
        <source>Menu, Shift+F10</source>
        <comment>keys</comment>
        <translation>Menü, Umschalt+F10</translation>
    </message>
    <message>
        <source>Filter box</source>
        <translation>Filterfeld</translation>
    </message>
    <message>
        <source>Clear the filter</source>
        <translation>Filter leeren</translation>
    </message>
    <message>
        <source>Esc</source>
        <comment>a key</comment>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Go on to the narrowed list</source>
        <translation>Weiter zur eingegrenzten Liste</translation>
    </message>
    <message>
        <source>Down, Enter</source>
        <comment>keys</comment>
        <translation>Nach unten, Eingabe</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Move to the next control (tool buttons too)</source>
        <translation>Zum nächsten Bedienelement (auch Werkzeugschaltflächen)</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <comment>keys</comment>
        <translation>Tab, Umschalt+Tab</translation>
    </message>
    <message>
        <source>Add the set; in the selection, remove it; in the presets, load it</source>
        <translation>Parametersatz hinzufügen; in der Auswahl: ihn entfernen; bei den Vorgaben: sie laden</translation>
    </message>
    <message>
        <source>Delete the set or preset; in the selection, remove the set</source>
        <translation>Parametersatz oder Vorgabe löschen; in der Auswahl: den Parametersatz entfernen</translation>
    </message>
</context>
<context>
    <name>corvane::TValuesForm</name>
    <message>
        <source>+1:30 is an hour and a half later; -0:0:1 2:00:00 a day and two hours earlier</source>
        <translation>+1:30 ist anderthalb Stunden später; -0:0:1 2:00:00 einen Tag und zwei Stunden früher</translation>
    </message>
    <message>
        <source>Values for This Run</source>
        <translation>Werte für diesen Lauf</translation>
    </message>
    <message>
        <source>The selected sets ask for these values:</source>
        <translation>Die ausgewählten Parametersätze fragen nach diesen Werten:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Choose a folder:</source>
        <translation>Wählen Sie einen Ordner:</translation>
    </message>
    <message>
        <source>%1 (set &quot;%2&quot;):</source>
        <translation>%1 (Parametersatz „%2“):</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <comment>a value&apos;s name and what is wrong with it</comment>
        <translation>%1: %2.</translation>
    </message>
</context>
<context>
    <name>corvane::TWritePreviewDialog</name>
    <message>
        <source>This run cannot be previewed: %1.</source>
        <translation>Für diesen Lauf gibt es keine Vorschau: %1.</translation>
    </message>
    <message>
        <source>The preview failed: %1.</source>
        <translation>Die Vorschau ist fehlgeschlagen: %1.</translation>
    </message>
    <message>
        <source>This run would take no files, so nothing would change.</source>
        <translation>Dieser Lauf würde keine Dateien nehmen, also würde sich nichts ändern.</translation>
    </message>
    <message>
        <source>Nothing has been written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Preview Changes</source>
        <translation>Vorschau der Änderungen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>(no change)</source>
        <translation>(keine Änderung)</translation>
    </message>
    <message>
        <source>name taken</source>
        <translation>Name vergeben</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Files in %1:</source>
        <translation>Dateien in %1:</translation>
    </message>
    <message>
        <source>These are the first %1 of %2 files; the other %3 were not looked at and may change too.</source>
        <translation>Dies sind die ersten %1 von %2 Dateien; die übrigen %3 wurden nicht angesehen und können sich ebenfalls ändern.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s) would change</source>
        <translation>
            <numerusform>Bei %1 von %n Datei würde sich etwas ändern</numerusform>
            <numerusform>Bei %1 von %n Dateien würde sich etwas ändern</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n cannot be written</source>
        <translation>
            <numerusform>, %n kann nicht geschrieben werden</numerusform>
            <numerusform>, %n können nicht geschrieben werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n would be renamed to a name that is taken</source>
        <translation>
            <numerusform>, %n würde in einen vergebenen Namen umbenannt</numerusform>
            <numerusform>, %n würden in einen vergebenen Namen umbenannt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TfrmEditSet</name>
    <message>
        <source>Edit Set</source>
        <translation>Parametersatz bearbeiten</translation>
    </message>
    <message>
        <source>Include name of this set when generating name for new preset</source>
        <translation>Namen dieses Satzes in den Namen neuer Vorgaben aufnehmen</translation>
    </message>
    <message>
        <source>Copy From</source>
        <translation>Kopieren von</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Command line &amp;parameters (switches to pass to %1):</source>
        <translation>&amp;Parameter der Befehlszeile (an %1 zu übergebende Schalter):</translation>
    </message>
    <message>
        <source>Co&amp;mments:</source>
        <translation>&amp;Kommentar:</translation>
    </message>
    <message>
        <source>&amp;Quick swap group ID:</source>
        <translation>&amp;Schnellwechsel-Gruppen-ID:</translation>
    </message>
    <message>
        <source>Cannot be run: %1.</source>
        <translation>Nicht ausführbar: %1.</translation>
    </message>
    <message>
        <source>No arguments.</source>
        <translation>Keine Argumente.</translation>
    </message>
    <message numerus="yes">
        <source>%n argument(s): %1</source>
        <translation>
            <numerusform>%n Argument: %1</numerusform>
            <numerusform>%n Argumente: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Asks at run time for %1.</source>
        <translation>Fragt beim Ausführen nach %1.</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the names of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Please enter name for your paramter set!</source>
        <translation>Bitte geben Sie einen Namen für Ihren Parametersatz ein!</translation>
    </message>
</context>
<context>
    <name>corvane::TfrmMain</name>
    <message>
        <source>Available parameter sets:</source>
        <translation>Verfügbare Parametersätze:</translation>
    </message>
    <message>
        <source>Presets:</source>
        <translation>Vorgaben:</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;homepage&quot;&gt;Corvane&lt;/a&gt; %1 by Vesk Software for Phil Harvey&apos;s &lt;a href=&quot;https://exiftool.org/&quot;&gt;ExifTool&lt;/a&gt;.</source>
        <translation>&lt;a href=&quot;homepage&quot;&gt;Corvane&lt;/a&gt; %1 von Vesk Software für &lt;a href=&quot;https://exiftool.org/&quot;&gt;ExifTool&lt;/a&gt; von Phil Harvey.</translation>
    </message>
    <message>
        <source> Selected parameter sets: </source>
        <translation> Ausgewählte Parametersätze: </translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a command&apos;s hint and its keys</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>About Corvane</source>
        <translation>Über Corvane</translation>
    </message>
    <message>
        <source>Corvane %1.%2.%3

Composes command lines for ExifTool from parameter sets, and runs them.

ExifTool: %4
Sets file: %5
Settings: %6

By Vesk Software. ExifTool is by Phil Harvey.</source>
        <translation>Corvane %1.%2.%3

Setzt aus Parametersätzen Befehlszeilen für ExifTool zusammen und führt sie aus.

ExifTool: %4
Sets-Datei: %5
Einstellungen: %6

Von Vesk Software. ExifTool stammt von Phil Harvey.</translation>
    </message>
    <message>
        <source>not found; choose it under Options &gt; ExifTool Location...</source>
        <translation>nicht gefunden; wählen Sie es unter Optionen &gt; ExifTool-Speicherort...</translation>
    </message>
    <message>
        <source>%1, version %2</source>
        <comment>ExifTool&apos;s path and version</comment>
        <translation>%1, Version %2</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Documentation (Online)</source>
        <translation>&amp;Dokumentation (online)</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>&amp;About Corvane</source>
        <translation>Ü&amp;ber Corvane</translation>
    </message>
    <message>
        <source>Close Corvane</source>
        <translation>Corvane schließen</translation>
    </message>
    <message>
        <source>A run is going. Stop it and close the window?

A stopped write leaves each file either written whole or as it was, and the run stays in the history, to undo.</source>
        <translation>Ein Lauf ist im Gange. Anhalten und das Fenster schließen?

Ein angehaltener Schreiblauf lässt jede Datei entweder ganz geschrieben oder wie sie war, und der Lauf bleibt im Verlauf, um ihn rückgängig zu machen.</translation>
    </message>
    <message>
        <source>Stop and Close</source>
        <translation>Anhalten und schließen</translation>
    </message>
    <message>
        <source>Keep Running</source>
        <translation>Weiterlaufen lassen</translation>
    </message>
</context>
</TS>
