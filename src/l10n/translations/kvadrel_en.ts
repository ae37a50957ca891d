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
    <name>LevelNudge</name>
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
    <message>
        <source>Если трудно, попробуй уровень «%1».</source>
        <translation>Too hard? Try “%1”.</translation>
    </message>
    <message>
        <source>Здорово! Попробуй уровень «%1».</source>
        <translation>Great! Now try “%1”.</translation>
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
    <name>ProgressChartWindow</name>
    <message>
        <source>Поставь координаты</source>
        <translation>Type the coordinates</translation>
    </message>
    <message>
        <source>Расставь картинки</source>
        <translation>Place the pictures</translation>
    </message>
    <message>
        <source>Успехи</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Доски без ошибок и ошибки по дням</source>
        <translation>Boards without mistakes, and mistakes, day by day</translation>
    </message>
    <message>
        <source>Сбросить</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>: без ошибок</source>
        <translation>: no mistakes</translation>
    </message>
    <message>
        <source>: ошибки</source>
        <translation>: mistakes</translation>
    </message>
    <message>
        <source>Наклеек собрано: %1</source>
        <translation>Stickers collected: %1</translation>
    </message>
</context>
<context>
    <name>SpokenLanguage</name>
    <message>
        <source>ru</source>
        <comment>eSpeak NG&apos;s voice for this language: its ISO 639-1 code</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>Stickers</name>
    <message>
        <source>Твоя наклейка — в клетке (%1; %2).</source>
        <translation>Your sticker is in square (%1; %2).</translation>
    </message>
</context>
<context>
    <name>TExerciseForm</name>
    <message>
        <source>Поле</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Картинки</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Ответы</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>&amp;Заново</source>
        <translation>&amp;Again</translation>
    </message>
    <message>
        <source>&amp;Проверка</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>Задание</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Сказать задание ещё раз</source>
        <translation>Say the task again</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>, верно</source>
        <translation>, right</translation>
    </message>
    <message>
        <source>, неверно</source>
        <translation>, wrong</translation>
    </message>
</context>
<context>
    <name>TFrogMenu</name>
    <message>
        <source>Лягушка</source>
        <translation>Frog</translation>
    </message>
    <message>
        <source>Читать вслух</source>
        <translation>Read aloud</translation>
    </message>
    <message>
        <source>Без звука</source>
        <translation>No sound</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Успехи…</source>
        <translation>Progress…</translation>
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
    <message>
        <source>%1, строка %2</source>
        <translation>%1, row %2</translation>
    </message>
</context>
<context>
    <name>TMessageContent</name>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Сведения</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Значок</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>TProgressView</name>
    <message>
        <source>&amp;Да</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Нет</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>График успехов не открывается.</source>
        <translation>The progress chart won’t open.</translation>
    </message>
    <message>
        <source>Стереть все успехи и наклейки?</source>
        <translation>Erase all the progress and stickers?</translation>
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
<context>
    <name>TfMain</name>
    <message>
        <source>Квадрель - Главное меню</source>
        <translation>Kvadrel - Main menu</translation>
    </message>
    <message>
        <source>Поставь координаты</source>
        <translation>Type the coordinates</translation>
    </message>
    <message>
        <source>Расставь картинки</source>
        <translation>Place the pictures</translation>
    </message>
    <message>
        <source>Сложность</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Квадрель: координатная сетка</source>
        <translation>Kvadrel: the coordinate grid</translation>
    </message>
    <message>
        <source>Лягушка Dirura</source>
        <translation>Dirura the frog</translation>
    </message>
    <message>
        <source>Говорит, как прошла проверка; правая кнопка мыши открывает её меню</source>
        <translation>Says how your check went; the right mouse button opens her menu</translation>
    </message>
    <message>
        <source>Количество ошибок: %1. </source>
        <translation>Mistakes: %1. </translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TfOne</name>
    <message>
        <source>Поставь координаты</source>
        <translation>Type the coordinates</translation>
    </message>
    <message>
        <source>Найди, где стоит каждая картинка: сначала X, потом Y.</source>
        <translation>Where is each picture? Type X first, then Y.</translation>
    </message>
    <message>
        <source>Исправь строчки с крестиком.</source>
        <translation>Fix the rows with a cross.</translation>
    </message>
    <message>
        <source>Заполни все поля целыми числами - координатами.</source>
        <translation>Type a whole number in every box.</translation>
    </message>
    <message>
        <source>Молодец! Все поля заполнены правильно.</source>
        <translation>Well done! All your answers are right.</translation>
    </message>
</context>
<context>
    <name>TfTwo</name>
    <message>
        <source>Расставь картинки</source>
        <translation>Place the pictures</translation>
    </message>
    <message>
        <source>&amp;Сброс</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>Поставь каждую картинку в её клетку.</source>
        <translation>Put each picture in its square.</translation>
    </message>
    <message>
        <source>Переставь картинки с крестиком.</source>
        <translation>Move the pictures with a cross.</translation>
    </message>
    <message>
        <source>Молодец! Все картинки расставлены правильно.</source>
        <translation>Well done! All the pictures are in the right place.</translation>
    </message>
    <message>
        <source>Выбрано: </source>
        <translation>Picked: </translation>
    </message>
</context>
</TS>
