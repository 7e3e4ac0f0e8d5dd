<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DigitGrouping</name>
    <message>
        <source>&amp;Group digits</source>
        <translation>&amp;Группировать цифры</translation>
    </message>
</context>
<context>
    <name>bazolit::DisplayLine</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Вырезать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
</context>
<context>
    <name>bazolit::Form1</name>
    <message>
        <source>Base</source>
        <translation>Система счисления</translation>
    </message>
    <message>
        <source>Keypad</source>
        <translation>Цифровая клавиатура</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Действия</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Журнал</translation>
    </message>
</context>
<context>
    <name>bazolit::FormAbout</name>
    <message>
        <source>Базолит over the keypad&apos;s colours and a field of digits</source>
        <translation>Базолит на фоне цветов клавиатуры и поля цифр</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Значок программы</translation>
    </message>
</context>
<context>
    <name>bazolit::HistoryWindow</name>
    <message>
        <source>plus</source>
        <translation>плюс</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>минус</translation>
    </message>
    <message>
        <source>times</source>
        <translation>умножить на</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>разделить на</translation>
    </message>
    <message>
        <source>%1, base %2</source>
        <translation>%1, основание %2</translation>
    </message>
    <message>
        <source>%1, %2 %3, equals %4</source>
        <translation>%1, %2 %3, равно %4</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Copy result</source>
        <translation>Копировать результат</translation>
    </message>
    <message>
        <source>Copy entry</source>
        <translation>Копировать запись</translation>
    </message>
    <message>
        <source>Clear history</source>
        <translation>Очистить журнал</translation>
    </message>
</context>
<context>
    <name>bazolit::KeyNames</name>
    <message>
        <source>Point</source>
        <translation>Точка</translation>
    </message>
    <message>
        <source>Change sign</source>
        <translation>Смена знака</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Равно</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Плюс</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Минус</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Умножить</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Разделить</translation>
    </message>
</context>
<context>
    <name>bazolit::LineAnnouncer</name>
    <message>
        <source>%1, base %2</source>
        <translation>%1, основание %2</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>пусто</translation>
    </message>
    <message numerus="yes">
        <source>%1 digits, starting %2</source>
        <translation>
            <numerusform>%1 цифра, начиная с %2</numerusform>
            <numerusform>%1 цифры, начиная с %2</numerusform>
            <numerusform>%1 цифр, начиная с %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 digits, %2 after the point, starting %3</source>
        <translation>
            <numerusform>%1 цифра, %2 после точки, начиная с %3</numerusform>
            <numerusform>%1 цифры, %2 после точки, начиная с %3</numerusform>
            <numerusform>%1 цифр, %2 после точки, начиная с %3</numerusform>
        </translation>
    </message>
    <message>
        <source>minus %1</source>
        <translation>минус %1</translation>
    </message>
    <message>
        <source>base %1</source>
        <translation>основание %1</translation>
    </message>
    <message>
        <source>%1 in base %2</source>
        <translation>%1 в системе счисления %2</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>плюс</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>минус</translation>
    </message>
    <message>
        <source>times</source>
        <translation>умножить на</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>разделить на</translation>
    </message>
    <message>
        <source>base %1; pending %2 %3</source>
        <translation>основание %1; ожидает %2 %3</translation>
    </message>
</context>
<context>
    <name>bazolit::NumberPaste</name>
    <message>
        <source>Nothing to read as a number</source>
        <translation>Нечего прочитать как число</translation>
    </message>
    <message>
        <source>Not a number in base %1: %2</source>
        <translation>Не число в системе счисления %1: %2</translation>
    </message>
    <message>
        <source>Paste number</source>
        <translation>Вставить число</translation>
    </message>
</context>
<context>
    <name>bazolit::NumberTip</name>
    <message>
        <source>%1-bit: %2 = %3</source>
        <translation>%1 бит: %2 = %3</translation>
    </message>
    <message>
        <source>%1-bit: %2 = %3, signed %4</source>
        <translation>%1 бит: %2 = %3, со знаком %4</translation>
    </message>
    <message>
        <source>%1-bit: %2 = %3, unsigned %4</source>
        <translation>%1 бит: %2 = %3, без знака %4</translation>
    </message>
    <message>
        <source>%1 (%2 digits)</source>
        <translation>%1 (цифр: %2)</translation>
    </message>
    <message>
        <source>Base %1: %2</source>
        <translation>Основание %1: %2</translation>
    </message>
    <message>
        <source>%1 characters: too long to convert here; the menu copies them in any base</source>
        <translation>Символов: %1 — слишком много, чтобы перевести здесь; меню копирует их в любой системе счисления</translation>
    </message>
    <message>
        <source>Quotient cut: further digits dropped</source>
        <translation>Частное обрезано: дальнейшие цифры отброшены</translation>
    </message>
</context>
<context>
    <name>bazolit::NumberTipMenu</name>
    <message>
        <source>Copy as %1</source>
        <translation>Копировать как %1</translation>
    </message>
    <message>
        <source>Copy as 0x…</source>
        <translation>Копировать как 0x…</translation>
    </message>
    <message>
        <source>Copy as 0o…</source>
        <translation>Копировать как 0o…</translation>
    </message>
    <message>
        <source>Copy as 0b…</source>
        <translation>Копировать как 0b…</translation>
    </message>
    <message>
        <source>Copy as %1-bit word: %2</source>
        <translation>Копировать как %1-битное слово: %2</translation>
    </message>
    <message>
        <source>Pending: %1 %2 (base %3)</source>
        <translation>Ожидает: %1 %2 (основание %3)</translation>
    </message>
    <message>
        <source>Pending: %1 %2</source>
        <translation>Ожидает: %1 %2</translation>
    </message>
</context>
<context>
    <name>bazolit::StepProgress</name>
    <message>
        <source>Progress</source>
        <translation>Ход вычисления</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Cancel (Esc)</source>
        <translation>Отменить (Esc)</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
</context>
<context>
    <name>bazolit::UndoActions</name>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
</context>
</TS>
