<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ApplicationTitle</name>
    <message>
        <source>Квадрель</source>
        <translation>Kvadrel</translation>
    </message>
</context>
<context>
    <name>PictureName</name>
    <message>
        <source>сердце</source>
        <translation>heart</translation>
    </message>
    <message>
        <source>часы</source>
        <translation>clock</translation>
    </message>
    <message>
        <source>якорь</source>
        <translation>anchor</translation>
    </message>
    <message>
        <source>звезда</source>
        <translation>star</translation>
    </message>
    <message>
        <source>дискета</source>
        <translation>floppy disk</translation>
    </message>
    <message>
        <source>замок</source>
        <translation>lock</translation>
    </message>
    <message>
        <source>конверт</source>
        <translation>envelope</translation>
    </message>
    <message>
        <source>календарь</source>
        <translation>calendar</translation>
    </message>
    <message>
        <source>шестерёнка</source>
        <translation>gear</translation>
    </message>
</context>
<context>
    <name>TGridView</name>
    <message>
        <source>, верно</source>
        <translation>, right</translation>
    </message>
    <message>
        <source>, неверно</source>
        <translation>, wrong</translation>
    </message>
    <message>
        <source>%1, строка %2: %3%4</source>
        <translation>%1, row %2: %3%4</translation>
    </message>
</context>
<context>
    <name>TfConfig</name>
    <message>
        <source>Сложность</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>Легко</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Нормально</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Сложно</source>
        <translation>Hard</translation>
    </message>
</context>
</TS>
